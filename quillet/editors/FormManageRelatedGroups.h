#pragma once

#include "FormRecordManager.h"
#include "quillet/catalogue/GroupManager.h"

namespace quillet {

class FXButton;
class FXLabel;
class FXValueLabel;

// The modal window in which the user creates, renames, deletes and opens relation groups. Each
// change is saved at once. Opening a group closes the window with OK and leaves the group's id
// in OpenedGroupUUID for the caller to show.
class TFormManageRelatedGroups : public TFormRecordManager {
    Q_OBJECT
public:
    // With a display, a view of a deleted group is rebuilt at once.
    TFormManageRelatedGroups(QWidget* parent, TCatalogue& catalogue,
                             TDisplayQuery* display = nullptr, bool smoothScrolling = false);

    // The group the user opened; empty when none was.
    const QString& OpenedGroupUUID() const { return FOpenedGroupUUID; }

    // The actions; the row ones act on the focused row and do nothing without one.
    void NewGroup();
    void RenameGroup();
    void DeleteGroup();
    void OpenGroup();

    // The row template's parts, holding the values of the row painted last.
    FXLabel* NameLabel() const { return FName; }
    FXValueLabel* CountLabel() const { return FCount; }
    FXButton* RowDeleteButton() const { return FDelete; }
    FXButton* RowOpenButton() const { return FOpen; }

protected:
    QStringList Order() const override { return FManager.Order(); }
    void FillRow(int index, const QRect& rect) override;

private:
    TCatalogue& FCatalogue;
    TGroupManager FManager;
    QString FOpenedGroupUUID;
    FXLabel* FName = nullptr;
    FXValueLabel* FCount = nullptr;
    FXButton* FDelete = nullptr;
    FXButton* FOpen = nullptr;
};

} // namespace quillet
