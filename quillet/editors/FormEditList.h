#pragma once

#include "quillet/catalogue/EditListItems.h"
#include "uikit/FXDialogForm.h"

#include <QStringList>

namespace quillet {

class FXButton;
class FXLinearStringsList;

// A small modal editor of a list of strings. The caller sets ItemsDisallowed, Items and
// UniqueValues, shows it and on OK reads Items; nothing else changes.
class TFormEditList : public FXDialogForm {
    Q_OBJECT
public:
    explicit TFormEditList(QWidget* parent = nullptr, bool smoothScrolling = false);

    bool UniqueValues() const { return FItems.UniqueValues(); }
    void SetUniqueValues(bool value) { FItems.SetUniqueValues(value); }
    const QStringList& ItemsDisallowed() const { return FItems.ItemsDisallowed(); }
    void SetItemsDisallowed(const QStringList& values) { FItems.SetItemsDisallowed(values); }
    const QStringList& Items() const { return FItems.Items(); }
    // Replaces the list, leaving out every disallowed value.
    void SetItems(const QStringList& items);

    // The add button: asks for a value and appends it when the rules allow.
    void AddItem();
    // The delete button and the Delete key: removes every selected item.
    void DeleteSelected();

    FXLinearStringsList* List() const { return FList; }
    FXButton* AddButton() const { return FAddButton; }
    FXButton* DeleteButton() const { return FDeleteButton; }
    FXButton* CancelButton() const { return FCancelButton; }
    FXButton* DoneButton() const { return FDoneButton; }

private:
    void ShowItems();
    void UpdateDeleteButton();

    TEditListItems FItems;
    FXLinearStringsList* FList = nullptr;
    FXButton* FAddButton = nullptr;
    FXButton* FDeleteButton = nullptr;
    FXButton* FCancelButton = nullptr;
    FXButton* FDoneButton = nullptr;
};

} // namespace quillet
