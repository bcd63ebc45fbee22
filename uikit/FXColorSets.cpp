/*
 * Stores the colour sets controls paint with, each as a vector of FXColor whose indices follow its
 * name list. Public setters go through SetValue and Changed, which redraws the owner through
 * UpdateTheme(true) unless there is no owner or the set is loading. The plural Sets classes keep
 * light and dark variants; the singular Set classes keep one variant, filled by LoadFrom or
 * LoadColors, which write with StoreValue and call Changed once at the end. Lookups by theme and
 * state become indices through StateIndex.
 */
#include "uikit/FXColorSets.h"

#include "uikit/FXThemeManager.h"

#include <array>

namespace quillet {

using namespace Qt::StringLiterals;

namespace {

// Asked on every lookup, so ColorByKind answers for the theme in force at the call, not at
// construction.
bool CurrentDark() {
    return ThemeManager().DarkTheme();
}

// Offset of a state within a None, Hover, Press triple: 0, 1, 2.
constexpr int StateIndex(FXControlState state) {
    switch (state) {
    case FXControlState::Hover:
        return 1;
    case FXControlState::Press:
        return 2;
    case FXControlState::None:
        break;
    }
    return 0;
}

// Each list names the colours in the index order of its class's properties; Assign matches colours
// across classes by these names, so each entry must stay aligned with its index.
const std::array kColorSetsNames{"Accent"_L1, "LightBackGround"_L1, "LightForeGround"_L1,
                                 "DarkBackGround"_L1, "DarkForeGround"_L1};
const std::array kCompleteColorSetsNames{"Accent"_L1,
                                         "LightBackGround"_L1,
                                         "LightForeGround"_L1,
                                         "DarkBackGround"_L1,
                                         "DarkForeGround"_L1,
                                         "LightBackGroundInterior"_L1,
                                         "DarkBackGroundInterior"_L1};
const std::array kColorSetNames{"Accent"_L1, "BackGround"_L1, "ForeGround"_L1};
const std::array kCompleteColorSetNames{"Accent"_L1, "BackGround"_L1, "ForeGround"_L1,
                                        "BackGroundInterior"_L1};
const std::array kSingleStateSetsNames{"Accent"_L1,     "LightNone"_L1, "LightHover"_L1,
                                       "LightPress"_L1, "DarkNone"_L1,  "DarkHover"_L1,
                                       "DarkPress"_L1};
const std::array kSingleStateSetNames{"Accent"_L1, "None"_L1, "Hover"_L1, "Press"_L1};
const std::array kStateSetsNames{"Accent"_L1,
                                 "LightBackgroundNone"_L1,
                                 "LightBackgroundHover"_L1,
                                 "LightBackgroundPress"_L1,
                                 "LightForeGroundNone"_L1,
                                 "LightForeGroundHover"_L1,
                                 "LightForeGroundPress"_L1,
                                 "DarkBackGroundNone"_L1,
                                 "DarkBackGroundHover"_L1,
                                 "DarkBackGroundPress"_L1,
                                 "DarkForeGroundNone"_L1,
                                 "DarkForeGroundHover"_L1,
                                 "DarkForeGroundPress"_L1};
const std::array kStateSetNames{"Accent"_L1,          "BackgroundNone"_L1, "BackgroundHover"_L1,
                                "BackgroundPress"_L1, "ForeGroundNone"_L1, "ForeGroundHover"_L1,
                                "ForeGroundPress"_L1};

} // namespace

// --- FXPersistentColor

void FXPersistentColor::SetEnabled(bool value) {
    // Setting the same value again does not redraw.
    if (enabled_ == value)
        return;
    enabled_ = value;
    Changed();
}

void FXPersistentColor::SetValue(int index, FXColor color) {
    // Index must be below the number of values the constructor set.
    if (values_[size_t(index)] == color)
        return;
    values_[size_t(index)] = color;
    Changed();
}

void FXPersistentColor::Changed() {
    // Without an owner or while loading, the change is only stored.
    if (owner_ && !loading_)
        owner_->UpdateTheme(true);
}

void FXPersistentColor::Assign(const FXPersistentColor& from) {
    const auto mine = ColorNames();
    const auto theirs = from.ColorNames();
    bool changed = false;
    // Every pair of names is compared, so only same-named colours copy: from an FXColorSets into
    // an FXColorSet only Accent matches, as BackGround and LightBackGround differ. The owner is
    // redrawn once, and only if a value changed.
    for (size_t i = 0; i < mine.size(); ++i) {
        for (size_t j = 0; j < theirs.size(); ++j) {
            if (mine[i] == theirs[j] && values_[i] != from.values_[j]) {
                values_[i] = from.values_[j];
                changed = true;
            }
        }
    }
    if (changed)
        Changed();
}

FXColor FXPersistentColor::ColorByKind(int kind) const {
    // Index 0 is the accent in every set, so kind 0 works for all; subclasses override for their
    // other kinds.
    return kind == 0 ? Value(0) : 0;
}

// --- FXColorSets

FXColorSets::FXColorSets(IFXComponent* owner, bool focusControl) : FXPersistentColor(owner) {
    // A control-surface set starts with different light and dark backgrounds; accent and
    // foregrounds are the same either way.
    InitValues({FXDefaultAccent, focusControl ? 16514043u : 15987699u, 1776410,
                focusControl ? 2829099u : 2105376u, 16777215});
}

FXColor FXColorSets::ColorByKind(int kind) const {
    // Kinds 1 and 2 pick the dark or light value from the theme in force now.
    const bool dark = CurrentDark();
    switch (kind) {
    case 0:
        return Accent();
    case 1:
        return dark ? DarkForeGround() : LightForeGround();
    case 2:
        return dark ? DarkBackGround() : LightBackGround();
    default:
        return 0;
    }
}

std::span<const QLatin1StringView> FXColorSets::ColorNames() const {
    return kColorSetsNames;
}

FXCompleteColorSets::FXCompleteColorSets(IFXComponent* owner, bool focusControl)
    : FXColorSets(owner, focusControl) {
    // InitValues replaces the whole vector: the five values the base constructor set are copied
    // back and the two interior backgrounds appended, with the same defaults whatever focusControl
    // is.
    InitValues({Accent(), LightBackGround(), LightForeGround(), DarkBackGround(), DarkForeGround(),
                16514043, 2829099});
}

FXColor FXCompleteColorSets::ColorByKind(int kind) const {
    if (kind == 3)
        return CurrentDark() ? DarkBackGroundInterior() : LightBackGroundInterior();
    return FXColorSets::ColorByKind(kind);
}

std::span<const QLatin1StringView> FXCompleteColorSets::ColorNames() const {
    return kCompleteColorSetsNames;
}

// --- FXColorSet

FXColorSet::FXColorSet(IFXComponent* owner) : FXPersistentColor(owner) {
    InitValues({FXDefaultAccent, 0, 0});
}

void FXColorSet::LoadFrom(const FXColorSets& colors, bool darkColor) {
    // Values are stored quietly and Changed is called once, so loading three colours redraws the
    // owner only once.
    StoreValue(0, colors.Accent());
    StoreValue(1, darkColor ? colors.DarkBackGround() : colors.LightBackGround());
    StoreValue(2, darkColor ? colors.DarkForeGround() : colors.LightForeGround());
    Changed();
}

FXColor FXColorSet::ColorByKind(int kind) const {
    switch (kind) {
    case 0:
        return Accent();
    case 1:
        return ForeGround();
    case 2:
        return BackGround();
    default:
        return 0;
    }
}

std::span<const QLatin1StringView> FXColorSet::ColorNames() const {
    return kColorSetNames;
}

FXCompleteColorSet::FXCompleteColorSet(IFXComponent* owner) : FXColorSet(owner) {
    InitValues({FXDefaultAccent, 0, 0, 0});
}

void FXCompleteColorSet::LoadFrom(const FXCompleteColorSets& colors, bool darkColor) {
    // The interior colour is stored before the base LoadFrom, whose Changed then redraws with all
    // four values in place.
    StoreValue(3, darkColor ? colors.DarkBackGroundInterior() : colors.LightBackGroundInterior());
    FXColorSet::LoadFrom(colors, darkColor);
}

FXColor FXCompleteColorSet::ColorByKind(int kind) const {
    return kind == 3 ? BackGroundInterior() : FXColorSet::ColorByKind(kind);
}

std::span<const QLatin1StringView> FXCompleteColorSet::ColorNames() const {
    return kCompleteColorSetNames;
}

// --- state sets

FXSingleColorStateSets::FXSingleColorStateSets(IFXComponent* owner) : FXPersistentColor(owner) {
    InitValues({FXDefaultAccent, 9145227, 10461087, 7697781, 10657693, 12039603, 9275783});
}

FXColor FXSingleColorStateSets::GetColor(bool darkTheme, FXControlState state) const {
    // Example: dark theme and Hover read index 4 + 1 = 5, DarkHover; light None reads index 1,
    // LightNone.
    return Value((darkTheme ? 4 : 1) + StateIndex(state));
}

std::span<const QLatin1StringView> FXSingleColorStateSets::ColorNames() const {
    return kSingleStateSetsNames;
}

FXSingleColorStateSet::FXSingleColorStateSet(IFXComponent* owner) : FXPersistentColor(owner) {
    InitValues({FXDefaultAccent, 0, 0, 0});
}

void FXSingleColorStateSet::LoadColors(const FXSingleColorStateSets& colors, bool darkTheme) {
    StoreValue(0, colors.Accent());
    // The three-colour overload stores the state colours and makes the single Changed call for
    // both overloads.
    LoadColors(colors.GetColor(darkTheme, FXControlState::None),
               colors.GetColor(darkTheme, FXControlState::Hover),
               colors.GetColor(darkTheme, FXControlState::Press));
}

void FXSingleColorStateSet::LoadColors(FXColor none, FXColor hover, FXColor press) {
    StoreValue(1, none);
    StoreValue(2, hover);
    StoreValue(3, press);
    Changed();
}

FXColor FXSingleColorStateSet::GetColor(FXControlState state) const {
    return Value(1 + StateIndex(state));
}

std::span<const QLatin1StringView> FXSingleColorStateSet::ColorNames() const {
    return kSingleStateSetNames;
}

FXColorStateSets::FXColorStateSets(IFXComponent* owner) : FXPersistentColor(owner) {
    InitValues({FXDefaultAccent, 9145227, 10461087, 7697781, 1776411, 1776411, 8882055, 10657693,
                12039603, 9275783, 16777215, 16777215, 13553358});
}

FXColor FXColorStateSets::GetColor(bool darkTheme, bool foreground, FXControlState state) const {
    // Each theme block holds a background triple then a foreground triple. Example: dark,
    // foreground, Press gives 1 + 6 + 3 + 2 = 12, DarkForeGroundPress.
    return Value(1 + (darkTheme ? 6 : 0) + (foreground ? 3 : 0) + StateIndex(state));
}

std::span<const QLatin1StringView> FXColorStateSets::ColorNames() const {
    return kStateSetsNames;
}

FXColorStateSet::FXColorStateSet(IFXComponent* owner) : FXPersistentColor(owner) {
    InitValues({FXDefaultAccent, 0, 0, 0, 0, 0, 0});
}

void FXColorStateSet::LoadFrom(const FXColorStateSets& from, bool darkColor) {
    StoreValue(0, from.Accent());
    // fg 0 fills the background triple at indices 1 to 3, fg 1 the foreground triple at 4 to 6,
    // matching GetColor below.
    for (int fg = 0; fg < 2; ++fg) {
        for (auto state : {FXControlState::None, FXControlState::Hover, FXControlState::Press})
            StoreValue(1 + fg * 3 + StateIndex(state), from.GetColor(darkColor, fg == 1, state));
    }
    Changed();
}

FXColor FXColorStateSet::GetColor(bool foreground, FXControlState state) const {
    // The same layout as FXColorStateSets without the theme block.
    return Value(1 + (foreground ? 3 : 0) + StateIndex(state));
}

std::span<const QLatin1StringView> FXColorStateSet::ColorNames() const {
    return kStateSetNames;
}

} // namespace quillet
