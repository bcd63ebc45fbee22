#pragma once

#include <QtGlobal>
#include <initializer_list>

namespace quillet {

// A set of enumeration values (ordinals below 64).
template <typename E> class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> values) {
        for (E value : values)
            Include(value);
    }
    constexpr bool Contains(E value) const { return (bits_ & Bit(value)) != 0; }
    constexpr void Include(E value) { bits_ |= Bit(value); }
    constexpr void Exclude(E value) { bits_ &= ~Bit(value); }
    constexpr bool Empty() const { return bits_ == 0; }
    friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

private:
    static constexpr quint64 Bit(E value) { return quint64(1) << static_cast<unsigned>(value); }
    quint64 bits_ = 0;
};

enum class TAppManagerFlag { WantsAppData };
using TAppManagerFlags = TEnumSet<TAppManagerFlag>;

// Duties the application manager carries out by itself.
enum class FXAppTask {
    UpdatePrompt,
    UpdateForce,
    UpdateShowUserScreen,
    WindowSaveForm,
    WindowLoadForm
};
using FXAppTasks = TEnumSet<FXAppTask>;

enum class FXAppSetting { PermitOverrideSingleInstance };
using FXAppSettings = TEnumSet<FXAppSetting>;

// What a second copy of the program does when the first one runs.
enum class FXOtherInstanceAction { Nothing, Close, KillProcess };

} // namespace quillet
