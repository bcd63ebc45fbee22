/*
 * Runs a modal list of records. Order supplies the record ids, FRows keeps them with one row each,
 * and FillRow fills a row just before it is drawn. The Run helpers wrap create, rename and delete
 * behind a prompt; the caller's callback performs the actual change. When the change succeeds, the
 * helper calls MarkChanged and then Refresh, which rebuilds FRows and refocuses the affected
 * record's row.
 */
#include "FormRecordManager.h"

#include "FormFrame.h"
#include "uikit/FXButton.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/QuickDialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet {

TFormRecordManager::TFormRecordManager(QWidget* parent, const QString& caption,
                                       const QString& title, const QString& description,
                                       const QString& emptyText, const QString& newCaption,
                                       bool smoothScrolling)
    : FXDialogForm(parent) {
    const TFormFrame frame = TFormFrame::Build(this, caption, title, description, 884, 592);

    FList = new FXLinearControlList;
    FList->SetFullLine(true);
    FList->SetItemHeight(100);
    FList->SetSpacingRow(6);
    FList->SetCanDeselect(true);
    FList->SetEnableControlInteraction(true);
    FList->SetNoItemsOutputText(emptyText);
    FList->SetScrollAnimation(smoothScrolling);
    frame.Content->addWidget(FList, 1);

    FNewButton = MakeStripButton(newCaption, u'\uE710');
    frame.StripLeft->addWidget(FNewButton);
    FDoneButton = MakeDoneButton();
    frame.StripRight->addWidget(FDoneButton);

    connect(FList, &FXDrawList::OnBeforeDrawItem, this,
            [this](FXDrawList*, int index, QRect rect, QPainter*) { FillRow(index, rect); });
    connect(FDoneButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });
}

int TFormRecordManager::FocusedIndex() const {
    return FList->ItemIndex();
}

void TFormRecordManager::Refresh(const QString& focusUUID) {
    // The rows are rebuilt in full on each refresh, so the list always reflects Order's current
    // result.
    FRows = Order();
    FList->SetItemCount(FRows.size());
    // An id that is not in the new order leaves the list's current index untouched.
    const int focus = FRows.indexOf(focusUUID);
    if (focus >= 0)
        FList->SetItemIndex(focus);
    FList->update();
}

void TFormRecordManager::RunCreate(const QString& title, const QString& prompt,
                                   const QString& suggestion,
                                   const std::function<QString(const QString& name)>& create) {
    QString name = suggestion;
    if (!QuickInput(title, prompt, name))
        return;
    // An empty id from create counts as failure, so nothing is marked or refreshed.
    const QString id = create(name);
    if (id.isEmpty())
        return;
    MarkChanged();
    Refresh(id);
}

void TFormRecordManager::RunRename(const QString& id, const QString& title, const QString& prompt,
                                   const QString& current,
                                   const std::function<bool(const QString& name)>& rename) {
    QString name = current;
    // The rename callback is called only if the prompt is confirmed. A false return, like a
    // cancel, leaves everything untouched.
    if (!QuickInput(title, prompt, name) || !rename(name))
        return;
    MarkChanged();
    Refresh(id);
}

void TFormRecordManager::RunDelete(const QString& title, const QString& text,
                                   const std::function<void()>& remove) {
    // Only a Yes answer goes on to the removal.
    if (QuickQuestion(title, text) != mrYes)
        return;
    // Marked before the removal: a failed one may still have changed the catalogue.
    MarkChanged();
    remove();
    // There is no id to refocus here, because the focused record was removed.
    Refresh();
}

} // namespace quillet
