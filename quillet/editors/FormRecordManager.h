#pragma once

#include "uikit/FXDialogForm.h"

#include <QStringList>
#include <functional>

namespace quillet {

class FXButton;
class FXLinearControlList;

// What the library and group managers share: one 100-pixel row per record in the list, a
// "New ..." button and "Done" in the strip, and the create, rename and delete conversations.
// Every change is saved by the caller's action at once; ChangesMade tells the owner to refresh.
class TFormRecordManager : public FXDialogForm {
    Q_OBJECT
public:
    bool ChangesMade() const { return FChangesMade; }
    // The records' ids in row order.
    const QStringList& Rows() const { return FRows; }
    FXLinearControlList* List() const { return FList; }
    FXButton* NewButton() const { return FNewButton; }
    FXButton* DoneButton() const { return FDoneButton; }

protected:
    TFormRecordManager(QWidget* parent, const QString& caption, const QString& title,
                       const QString& description, const QString& emptyText,
                       const QString& newCaption, bool smoothScrolling);

    // The records' ids in the order the rows show them.
    virtual QStringList Order() const = 0;
    // Lays the row template out for a row of rect's size and fills it with row index.
    virtual void FillRow(int index, const QRect& rect) = 0;

    // Rebuilds the rows; focus follows the record focusUUID when it is given.
    void Refresh(const QString& focusUUID = QString());
    // The focused row's id; empty when no row is focused.
    QString FocusedRow() const { return FRows.value(FocusedIndex()); }
    int FocusedIndex() const;
    void MarkChanged() { FChangesMade = true; }

    // Asks for a name starting from suggestion; create makes the record and answers its id
    // (empty when it refused the name).
    void RunCreate(const QString& title, const QString& prompt, const QString& suggestion,
                   const std::function<QString(const QString& name)>& create);
    // Asks for a new name for the focused record; rename answers false when it refused it.
    void RunRename(const QString& id, const QString& title, const QString& prompt,
                   const QString& current, const std::function<bool(const QString& name)>& rename);
    // Asks the question and on Yes runs remove on the record.
    void RunDelete(const QString& title, const QString& text, const std::function<void()>& remove);

private:
    QStringList FRows;
    bool FChangesMade = false;
    FXLinearControlList* FList = nullptr;
    FXButton* FNewButton = nullptr;
    FXButton* FDoneButton = nullptr;
};

} // namespace quillet
