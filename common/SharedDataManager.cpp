/*
 * index_ maps each identifier to a slot position. TakeSlot finds or claims a slot, and FreeSlot
 * empties one in place so the other positions never shift. A claimed slot only counts as occupied
 * once SetValue sets Size above zero.
 */
#include "SharedDataManager.h"

namespace quillet {

TCustomSharedDataManager::~TCustomSharedDataManager() = default;

Exception TCustomSharedDataManager::WrongType(const QString& id) {
    return Exception(QStringLiteral("The shared value \"%1\" holds another type.").arg(id));
}

void TCustomSharedDataManager::Delete(const QString& id) {
    const auto it = index_.constFind(id);
    if (it != index_.cend())
        FreeSlot(*it);
}

void TCustomSharedDataManager::Clear() {
    for (size_t i = 0; i < data_.size(); ++i)
        if (data_[i].Occupied())
            FreeSlot(i);
}

void TCustomSharedDataManager::ClearStart(int count) {
    // A count of zero or less frees nothing.
    for (size_t i = 0; i < data_.size() && count > 0; ++i) {
        if (data_[i].Occupied()) {
            FreeSlot(i);
            --count;
        }
    }
}

size_t TCustomSharedDataManager::TakeSlot(const QString& id) {
    if (const auto it = index_.constFind(id); it != index_.cend())
        return *it;
    size_t position = 0;
    // Takes the lowest free slot: with 0 and 2 taken, a new id lands at 1.
    while (position < data_.size() && data_[position].Occupied())
        ++position;
    if (position == data_.size())
        data_.emplace_back();
    data_[position].Identifier = id;
    index_.insert(id, position);
    return position;
}

void TCustomSharedDataManager::FreeSlot(size_t position) {
    TSharedDataInfo& slot = data_[position];
    index_.remove(slot.Identifier);
    slot.Identifier.clear();
    slot.Size = 0;
    // Reset last: destroying the value may run code that looks at the store.
    std::any value = std::move(slot.Value);
    slot.Value.reset();
}

} // namespace quillet
