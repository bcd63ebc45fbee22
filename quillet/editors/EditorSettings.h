#pragma once

namespace quillet {

// The user's settings that shape how the editors look, read once when a window opens.
struct TEditorSettings {
    bool SmoothScrolling = true;
    bool TranslucentEffects = true;

    // From "settings.ini"; the defaults above when it cannot be read.
    static TEditorSettings Read();
};

} // namespace quillet
