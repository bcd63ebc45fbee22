/*
 * Keeps the list editor's rules: SetItems filters a whole list against the disallowed values, Add
 * tests one value in a fixed order, and Delete removes positions from highest to lowest.
 */
#include "EditListItems.h"

#include <algorithm>
#include <functional>

namespace quillet {

void TEditListItems::SetItems(const QStringList& items) {
    FItems.clear();
    for (const QString& item : items)
        if (!FItemsDisallowed.contains(item))
            FItems << item;
}

TEditListItems::TAddResult TEditListItems::Add(const QString& value) {
    if (value.isEmpty())
        return TAddResult::Empty;
    // With Qt::CaseInsensitive, "Drama" counts as a duplicate of "drama". With FUniqueValues
    // false, the same value may be added any number of times.
    if (FUniqueValues && FItems.contains(value, Qt::CaseInsensitive))
        return TAddResult::Duplicate;
    if (FItemsDisallowed.contains(value))
        return TAddResult::Disallowed;
    FItems << value;
    return TAddResult::Added;
}

void TEditListItems::Delete(std::vector<int> indices) {
    // From the highest position down, so the positions still to remove stay valid.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    // std::unique drops only neighbouring repeats, and the sort has put them next to each other:
    // {2, 5, 2} becomes {5, 2}.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (int index : indices)
        if (index >= 0 && index < FItems.size())
            FItems.removeAt(index);
}

} // namespace quillet
