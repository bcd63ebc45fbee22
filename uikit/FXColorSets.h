#pragma once

#include "uikit/FXColor.h"
#include "uikit/FXThemeTypes.h"

#include <QLatin1StringView>
#include <span>
#include <vector>

namespace quillet {

// Base of the colour sets a control holds. Changing Enabled or any colour redraws the owner
// (unless the owner is still being built, see SetLoading).
class FXPersistentColor {
public:
    explicit FXPersistentColor(IFXComponent* owner = nullptr) : owner_(owner) {}
    virtual ~FXPersistentColor() = default;
    FXPersistentColor(const FXPersistentColor&) = delete;
    FXPersistentColor& operator=(const FXPersistentColor&) = delete;

    IFXComponent* Owner() const { return owner_; }
    void SetOwner(IFXComponent* owner) { owner_ = owner; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // While loading, changes do not redraw the owner.
    bool Loading() const { return loading_; }
    void SetLoading(bool value) { loading_ = value; }

    // Copies every colour the target also has, matched by name. Enabled stays as it is.
    void Assign(const FXPersistentColor& from);

    // A colour by kind, as windows ask for it: 0 accent, 1 foreground, 2 background,
    // 3 interior background; 0 for a kind the set does not have.
    virtual FXColor ColorByKind(int kind) const;

    // Names of the colours in declaration order, and their values.
    virtual std::span<const QLatin1StringView> ColorNames() const = 0;
    FXColor Value(int index) const { return values_[size_t(index)]; }
    void SetValue(int index, FXColor color);

protected:
    void InitValues(std::initializer_list<FXColor> values) { values_.assign(values); }
    // Sets a colour without redrawing; the caller calls Changed once when done.
    void StoreValue(int index, FXColor color) { values_[size_t(index)] = color; }
    void Changed();

private:
    IFXComponent* owner_;
    bool enabled_ = false;
    bool loading_ = false;
    std::vector<FXColor> values_;
};

#define FX_COLOR_PROPERTY(Name, Index)                                                             \
    FXColor Name() const {                                                                         \
        return Value(Index);                                                                       \
    }                                                                                              \
    void Set##Name(FXColor color) {                                                                \
        SetValue(Index, color);                                                                    \
    }

// Light and dark background/foreground pairs with an accent.
class FXColorSets : public FXPersistentColor {
public:
    // A control-surface set (FocusControl) has the lighter and darker surface backgrounds.
    explicit FXColorSets(IFXComponent* owner = nullptr, bool focusControl = false);
    FX_COLOR_PROPERTY(Accent, 0)
    FX_COLOR_PROPERTY(LightBackGround, 1)
    FX_COLOR_PROPERTY(LightForeGround, 2)
    FX_COLOR_PROPERTY(DarkBackGround, 3)
    FX_COLOR_PROPERTY(DarkForeGround, 4)
    FXColor ColorByKind(int kind) const override;
    std::span<const QLatin1StringView> ColorNames() const override;
};

class FXCompleteColorSets : public FXColorSets {
public:
    explicit FXCompleteColorSets(IFXComponent* owner = nullptr, bool focusControl = false);
    FX_COLOR_PROPERTY(LightBackGroundInterior, 5)
    FX_COLOR_PROPERTY(DarkBackGroundInterior, 6)
    FXColor ColorByKind(int kind) const override;
    std::span<const QLatin1StringView> ColorNames() const override;
};

// One resolved variant: what a control draws with.
class FXColorSet : public FXPersistentColor {
public:
    explicit FXColorSet(IFXComponent* owner = nullptr);
    FX_COLOR_PROPERTY(Accent, 0)
    FX_COLOR_PROPERTY(BackGround, 1)
    FX_COLOR_PROPERTY(ForeGround, 2)
    void LoadFrom(const FXColorSets& colors, bool darkColor);
    FXColor ColorByKind(int kind) const override;
    std::span<const QLatin1StringView> ColorNames() const override;
};

class FXCompleteColorSet : public FXColorSet {
public:
    explicit FXCompleteColorSet(IFXComponent* owner = nullptr);
    FX_COLOR_PROPERTY(BackGroundInterior, 3)
    using FXColorSet::LoadFrom;
    void LoadFrom(const FXCompleteColorSets& colors, bool darkColor);
    FXColor ColorByKind(int kind) const override;
    std::span<const QLatin1StringView> ColorNames() const override;
};

// One colour per interaction state, light and dark.
class FXSingleColorStateSets : public FXPersistentColor {
public:
    explicit FXSingleColorStateSets(IFXComponent* owner = nullptr);
    FX_COLOR_PROPERTY(Accent, 0)
    FX_COLOR_PROPERTY(LightNone, 1)
    FX_COLOR_PROPERTY(LightHover, 2)
    FX_COLOR_PROPERTY(LightPress, 3)
    FX_COLOR_PROPERTY(DarkNone, 4)
    FX_COLOR_PROPERTY(DarkHover, 5)
    FX_COLOR_PROPERTY(DarkPress, 6)
    FXColor GetColor(bool darkTheme, FXControlState state) const;
    std::span<const QLatin1StringView> ColorNames() const override;
};

class FXSingleColorStateSet : public FXPersistentColor {
public:
    explicit FXSingleColorStateSet(IFXComponent* owner = nullptr);
    FX_COLOR_PROPERTY(Accent, 0)
    FX_COLOR_PROPERTY(None, 1)
    FX_COLOR_PROPERTY(Hover, 2)
    FX_COLOR_PROPERTY(Press, 3)
    void LoadColors(const FXSingleColorStateSets& colors, bool darkTheme);
    void LoadColors(FXColor none, FXColor hover, FXColor press);
    FXColor GetColor(FXControlState state) const;
    std::span<const QLatin1StringView> ColorNames() const override;
};

// Background and foreground per interaction state, light and dark.
class FXColorStateSets : public FXPersistentColor {
public:
    explicit FXColorStateSets(IFXComponent* owner = nullptr);
    FX_COLOR_PROPERTY(Accent, 0)
    FX_COLOR_PROPERTY(LightBackgroundNone, 1)
    FX_COLOR_PROPERTY(LightBackgroundHover, 2)
    FX_COLOR_PROPERTY(LightBackgroundPress, 3)
    FX_COLOR_PROPERTY(LightForeGroundNone, 4)
    FX_COLOR_PROPERTY(LightForeGroundHover, 5)
    FX_COLOR_PROPERTY(LightForeGroundPress, 6)
    FX_COLOR_PROPERTY(DarkBackGroundNone, 7)
    FX_COLOR_PROPERTY(DarkBackGroundHover, 8)
    FX_COLOR_PROPERTY(DarkBackGroundPress, 9)
    FX_COLOR_PROPERTY(DarkForeGroundNone, 10)
    FX_COLOR_PROPERTY(DarkForeGroundHover, 11)
    FX_COLOR_PROPERTY(DarkForeGroundPress, 12)
    FXColor GetColor(bool darkTheme, bool foreground, FXControlState state) const;
    std::span<const QLatin1StringView> ColorNames() const override;
};

class FXColorStateSet : public FXPersistentColor {
public:
    explicit FXColorStateSet(IFXComponent* owner = nullptr);
    FX_COLOR_PROPERTY(Accent, 0)
    FX_COLOR_PROPERTY(BackgroundNone, 1)
    FX_COLOR_PROPERTY(BackgroundHover, 2)
    FX_COLOR_PROPERTY(BackgroundPress, 3)
    FX_COLOR_PROPERTY(ForeGroundNone, 4)
    FX_COLOR_PROPERTY(ForeGroundHover, 5)
    FX_COLOR_PROPERTY(ForeGroundPress, 6)
    void LoadFrom(const FXColorStateSets& from, bool darkColor);
    FXColor GetColor(bool foreground, FXControlState state) const;
    std::span<const QLatin1StringView> ColorNames() const override;
};

#undef FX_COLOR_PROPERTY

} // namespace quillet
