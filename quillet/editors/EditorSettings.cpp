#include "EditorSettings.h"

#include "common/Exception.h"
#include "quillet/shell/QuilletSettingsManager.h"

namespace quillet {

TEditorSettings TEditorSettings::Read() {
    TEditorSettings result;
    try {
        const TQuilletSettingsManager settings;
        result.SmoothScrolling = settings.SmoothScrolling();
        result.TranslucentEffects = settings.TranslucentEffects();
    } catch (const Exception&) {
        // Settings that cannot be read leave the windows with the kit's own look.
    }
    return result;
}

} // namespace quillet
