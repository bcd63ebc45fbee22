#pragma once

#include "FormRecordManager.h"
#include "quillet/catalogue/LibraryManager.h"

namespace quillet {

class FXButton;
class FXLabel;
class FXValueLabel;

// The modal window in which the user creates, renames, re-icons and deletes libraries and edits
// their property names. Each change is saved at once; ChangesMade tells the caller to rebuild
// its sidebar and card view.
class TFormManageLibraries : public TFormRecordManager {
    Q_OBJECT
public:
    // With a display, the card view is rebuilt at once after a delete, so it never shows an
    // entry that is gone.
    TFormManageLibraries(QWidget* parent, TCatalogue& catalogue, TDisplayQuery* display = nullptr,
                         bool smoothScrolling = false);

    // The actions; the row ones act on the focused row and do nothing without one.
    void NewLibrary();
    void RenameLibrary();
    void ChangeIcon();
    void EditProperties();
    void DeleteLibrary();

    // The row template's parts, holding the values of the row painted last.
    FXLabel* IconLabel() const { return FIcon; }
    FXLabel* NameLabel() const { return FName; }
    FXValueLabel* CreatedLabel() const { return FCreated; }
    FXValueLabel* CountLabel() const { return FCount; }
    FXValueLabel* PropertiesLabel() const { return FProperties; }
    FXButton* RowDeleteButton() const { return FDelete; }

protected:
    QStringList Order() const override { return FManager.Order(); }
    void FillRow(int index, const QRect& rect) override;

private:
    TCatalogue& FCatalogue;
    TLibraryManager FManager;
    bool FSmoothScrolling;
    FXLabel* FIcon = nullptr;
    FXLabel* FName = nullptr;
    FXValueLabel* FCreated = nullptr;
    FXValueLabel* FCount = nullptr;
    FXValueLabel* FProperties = nullptr;
    FXButton* FDelete = nullptr;
};

} // namespace quillet
