#pragma once

#include "quillet/catalogue/UserIcons.h"
#include "uikit/FXDialogForm.h"

#include <vector>

namespace quillet {

class FXButton;
class FXLabel;
class FXLinearControlList;

// The small modal window in which one of the library icons is chosen.
class TFormPickIcon : public FXDialogForm {
    Q_OBJECT
public:
    explicit TFormPickIcon(QWidget* parent = nullptr, bool smoothScrolling = false);

    // Focuses the icon's tile without enabling "Done"; nothing is focused for an icon that is
    // not offered.
    void PreselectIcon(TUserIcon icon);
    // The focused tile's icon, U+0000 when none is focused.
    TUserIcon PickedIcon() const;

    // The offered icons: every library icon but the "no icon" entry.
    const std::vector<TUserIconInfo>& Icons() const { return FIcons; }
    FXLinearControlList* List() const { return FList; }
    FXButton* CancelButton() const { return FCancelButton; }
    FXButton* DoneButton() const { return FDoneButton; }

private:
    std::vector<TUserIconInfo> FIcons;
    bool FPreselecting = false;
    FXLinearControlList* FList = nullptr;
    FXLabel* FGlyph = nullptr;
    FXLabel* FName = nullptr;
    FXButton* FCancelButton = nullptr;
    FXButton* FDoneButton = nullptr;
};

} // namespace quillet
