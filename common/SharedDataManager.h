#pragma once

#include "Exception.h"

#include <QHash>
#include <QString>
#include <any>
#include <typeinfo>
#include <utility>
#include <vector>

namespace quillet {

// One slot of the store. A free slot has no identifier, no value and size 0.
struct TSharedDataInfo {
    QString Identifier;
    std::any Value;
    // Size of the stored value's type in bytes; greater than 0 exactly when the slot is taken.
    qint64 Size = 0;

    bool Occupied() const { return Size > 0; }
    const std::type_info& TypeInfo() const { return Value.type(); }
};

// Typed values under exact (case-sensitive) text identifiers. Slots keep their positions: a
// freed slot stays in place and is the first one reused, and the slot list only grows. Values
// are copied in and out; a stored handle (a pointer, a shared pointer) is held as a handle, and
// whoever frees the slot decides what becomes of the object behind it.
class TCustomSharedDataManager {
public:
    TCustomSharedDataManager() = default;
    TCustomSharedDataManager(const TCustomSharedDataManager&) = delete;
    TCustomSharedDataManager& operator=(const TCustomSharedDataManager&) = delete;
    virtual ~TCustomSharedDataManager();

    bool Exists(const QString& id) const { return index_.contains(id); }
    // Frees the slot named id; nothing happens when there is none.
    void Delete(const QString& id);
    // Number of occupied slots.
    int Count() const { return static_cast<int>(index_.size()); }
    void Clear();
    // Frees the first count occupied slots in slot order (all when there are fewer).
    void ClearStart(int count);

    // Copies the value named id into value. False when there is no such slot; raises when the
    // slot holds another type.
    template <typename T> bool TryGetValue(const QString& id, T& value) const {
        const auto it = index_.constFind(id);
        if (it == index_.cend())
            return false;
        const T* stored = std::any_cast<T>(&data_[*it].Value);
        if (!stored)
            throw WrongType(id);
        value = *stored;
        return true;
    }

    // Stores value under id: in its own slot when id exists (the type may change), else in the
    // first free slot, else in a new slot at the end.
    template <typename T> void SetValue(const QString& id, T value) {
        std::any stored(std::move(value));
        TSharedDataInfo& slot = data_[TakeSlot(id)];
        slot.Value = std::move(stored);
        slot.Size = static_cast<qint64>(sizeof(T));
    }

    // Frees every occupied slot in slot order, handing each value that is a T to callback on
    // the way out. Values of other types are dropped without a call.
    template <typename T, typename F> void ClearValues(F&& callback) {
        for (size_t i = 0; i < data_.size(); ++i) {
            if (!data_[i].Occupied())
                continue;
            // Take the value out first, so the callback may use the store freely.
            std::any value = std::move(data_[i].Value);
            FreeSlot(i);
            if (T* typed = std::any_cast<T>(&value))
                callback(*typed);
        }
    }

    // The slots in position order, free ones included.
    const std::vector<TSharedDataInfo>& Data() const { return data_; }

private:
    static Exception WrongType(const QString& id);
    size_t TakeSlot(const QString& id);
    void FreeSlot(size_t position);

    std::vector<TSharedDataInfo> data_;
    QHash<QString, size_t> index_;
};

class TSharedDataManager : public TCustomSharedDataManager {};

} // namespace quillet
