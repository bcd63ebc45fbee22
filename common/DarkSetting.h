#pragma once

namespace quillet {

// The user's choice between following the system's light/dark mode and forcing one.
// Stored as its ordinal (0, 1, 2) in the settings file; keep the order.
enum class FXDarkSetting { Auto = 0, ForceLight = 1, ForceDark = 2 };

} // namespace quillet
