/*
 * Wraps a TEditListItems model in a modal dialog: FItems holds the rules and the values, and FList
 * only mirrors them. Every change goes to the model first. ShowItems then copies the model's items
 * into the list and refreshes the delete button. Cancel and Done only set the modal result, and
 * the caller reads Items afterwards.
 */
#include "FormEditList.h"

#include "FormFrame.h"
#include "uikit/FXButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearStringsList.h"
#include "uikit/QuickDialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillet {

TFormEditList::TFormEditList(QWidget* parent, bool smoothScrolling) : FXDialogForm(parent) {
    const QString caption = QStringLiteral("Edit List");
    // The client area is 484 × 492; the description is hidden because none is given.
    TFormFrame frame = TFormFrame::Build(this, caption, caption, QString(), 484, 492);
    frame.Description->hide();

    FList = new FXLinearStringsList;
    FList->SetFullLine(true);
    FList->SetItemHeight(40);
    FList->SetMultiSelect(true);
    FList->SetCanDeselect(true);
    FList->SetItemMargins(QMargins(12, 0, 12, 0));
    FList->SetNoItemsOutputText(QStringLiteral("No items."));
    FList->SetScrollAnimation(smoothScrolling);
    frame.Content->addWidget(FList, 1);

    FAddButton = new FXButton(QString(), QString(QChar(0xE710)));
    FAddButton->setFixedSize(50, 40);
    FAddButton->setToolTip(QStringLiteral("Add item"));
    FDeleteButton = new FXButton(QString(), QString(QChar(0xE74D)));
    FDeleteButton->setFixedSize(50, 40);
    FDeleteButton->setToolTip(QStringLiteral("Delete the selected items"));
    frame.StripLeft->addWidget(FAddButton);
    frame.StripLeft->addWidget(FDeleteButton);
    FCancelButton = MakeStripButton(QStringLiteral("Cancel"), u'\uE711');
    FCancelButton->SetKind(FXButtonKind::Flat);
    FCancelButton->setMinimumWidth(100);
    FDoneButton = MakeDoneButton();
    FDoneButton->setMinimumWidth(100);
    frame.StripRight->addWidget(FCancelButton);
    frame.StripRight->addWidget(FDoneButton);

    connect(FAddButton, &QAbstractButton::clicked, this, &TFormEditList::AddItem);
    connect(FDeleteButton, &QAbstractButton::clicked, this, &TFormEditList::DeleteSelected);
    connect(FCancelButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(FDoneButton, &QAbstractButton::clicked, this, [this] { SetModalResult(mrOk); });
    // A change of selection is the only list event that can enable or disable the delete button.
    connect(FList, &FXDrawList::OnItemSelect, this, &TFormEditList::UpdateDeleteButton);
    connect(FList, &FXDrawList::OnKeyDown, this, [this](QKeyEvent* event) {
        if (event->key() == Qt::Key_Delete)
            DeleteSelected();
    });
    // Nothing is selected yet, so the delete button starts disabled.
    UpdateDeleteButton();
}

void TFormEditList::SetItems(const QStringList& items) {
    FItems.SetItems(items);
    ShowItems();
}

void TFormEditList::AddItem() {
    QString value;
    if (!QuickInput(TEditListItems::AddTitle(), TEditListItems::AddPrompt(), value))
        return;
    // A disallowed value shows a message; the list is refreshed in either case.
    if (FItems.Add(value) == TEditListItems::TAddResult::Disallowed)
        QuickMessage(TEditListItems::DisallowedMessage());
    ShowItems();
}

void TFormEditList::DeleteSelected() {
    // The list's selection is passed to the model, which removes those items under its own rules.
    FItems.Delete(FList->GetSelectedItems());
    ShowItems();
}

void TFormEditList::ShowItems() {
    // The whole lists are compared, so a rejected add leaves the list and its selection untouched.
    if (FList->Items() != FItems.Items()) {
        // Changing the count clears the selection; a same-sized change is only repainted.
        FList->ClearSelection();
        FList->SetItems(FItems.Items());
        FList->update();
    }
    UpdateDeleteButton();
}

void TFormEditList::UpdateDeleteButton() {
    // Enabled only while at least one item is selected, so a click or the Delete key with no
    // selection finds the button off.
    FDeleteButton->setEnabled(FList->SelectedItemCount() > 0);
}

} // namespace quillet
