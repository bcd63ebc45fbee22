#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quillet {

// The rules of the list editor: which values may join the list and what a delete removes. The
// window shows Items and asks this class before every change.
class TEditListItems {
public:
    enum class TAddResult { Added, Empty, Duplicate, Disallowed };

    // Refuse a value the list already holds, compared without regard to case.
    bool UniqueValues() const { return FUniqueValues; }
    void SetUniqueValues(bool value) { FUniqueValues = value; }
    // Values that may not be in the list, compared exactly.
    const QStringList& ItemsDisallowed() const { return FItemsDisallowed; }
    void SetItemsDisallowed(const QStringList& values) { FItemsDisallowed = values; }

    const QStringList& Items() const { return FItems; }
    // Replaces the list, leaving out every disallowed value.
    void SetItems(const QStringList& items);

    // Appends value unless it is empty, a duplicate (with UniqueValues) or disallowed; the
    // duplicate check comes first, so a duplicate is never reported as disallowed.
    TAddResult Add(const QString& value);
    // Removes the items at the given positions; the others keep their order. Positions out of
    // range and repeated positions are ignored.
    void Delete(std::vector<int> indices);

    static QString AddTitle() { return QStringLiteral("Add item"); }
    static QString AddPrompt() { return QStringLiteral("Value"); }
    static QString DisallowedMessage() {
        return QStringLiteral("That item is disallowed from being added.");
    }

private:
    bool FUniqueValues = false;
    QStringList FItemsDisallowed;
    QStringList FItems;
};

} // namespace quillet
