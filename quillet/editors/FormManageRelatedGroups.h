#pragma once

#include "quillet/catalogue/GroupManager.h"
#include "uikit/FXDialogForm.h"

#include <QStringList>

namespace quillet {

class FXButton;
class FXLabel;
class FXLinearControlList;
class FXValueLabel;

// The modal window in which the user creates, renames, deletes and opens relation groups. Each
// change is saved at once. Opening a group closes the window with OK and leaves the group's id
// in OpenedGroupUUID for the caller to show.
class TFormManageRelatedGroups : public FXDialogForm {
    Q_OBJECT
public:
    // With a display, a view of a deleted group is rebuilt at once.
    TFormManageRelatedGroups(QWidget* parent, TCatalogue& catalogue,
                             TDisplayQuery* display = nullptr, bool smoothScrolling = false);

    // Set by every action that changed a group.
    bool ChangesMade() const { return FChangesMade; }
    // The group the user opened; empty when none was.
    const QString& OpenedGroupUUID() const { return FOpenedGroupUUID; }

    // The row actions; the row ones act on the focused row and do nothing without one.
    void NewGroup();
    void RenameGroup();
    void DeleteGroup();
    void OpenGroup();

    // The groups' ids in row order.
    const QStringList& Rows() const { return FRows; }
    FXLinearControlList* List() const { return FList; }
    FXButton* NewButton() const { return FNewButton; }
    FXButton* DoneButton() const { return FDoneButton; }
    // The row template's parts.
    FXLabel* NameLabel() const { return FName; }
    FXValueLabel* CountLabel() const { return FCount; }
    FXButton* RowDeleteButton() const { return FDelete; }
    FXButton* RowOpenButton() const { return FOpen; }

private:
    // Rebuilds the rows after a change; focus follows the group focusUUID when it is given.
    void Refresh(const QString& focusUUID = QString());
    void FillRow(int index, const QRect& rect);
    QString FocusedGroup() const;

    TCatalogue& FCatalogue;
    TGroupManager FManager;
    QStringList FRows;
    bool FChangesMade = false;
    QString FOpenedGroupUUID;
    FXLinearControlList* FList = nullptr;
    FXLabel* FGlyph = nullptr;
    FXLabel* FName = nullptr;
    FXValueLabel* FCount = nullptr;
    FXButton* FDelete = nullptr;
    FXButton* FOpen = nullptr;
    FXButton* FNewButton = nullptr;
    FXButton* FDoneButton = nullptr;
};

} // namespace quillet
