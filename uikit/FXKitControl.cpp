#include "uikit/FXKitControl.h"

#include "uikit/FXThemeManager.h"
#include "uikit/FXToolTip.h"

#include <QWidget>

namespace quillet {

FXKitControl::FXKitControl(QWidget* self) : self_(self), customColors_(this, true) {
    // Hints of a program that uses the kit show as the kit's tool tips.
    FXToolTip::Install();
    // Also follow the theme when the control is not inside a kit window, which would pass
    // the change on itself.
    QObject::connect(&ThemeManager(), &FXThemeManager::SettingsUpdated, self,
                     [this] { UpdateTheme(false); });
}

void FXKitControl::UpdateTheme(bool UpdateChildren) {
    ApplyTheme();
    self_->update();
    if (!UpdateChildren)
        return;
    for (QWidget* child : self_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (auto* component = dynamic_cast<IFXComponent*>(child))
            component->UpdateTheme(true);
}

} // namespace quillet
