/*
 * Holds the editor's property tiles and the values pending for them. Nothing reaches the entry
 * until ApplyTo copies the pending map over.
 */
#include "MediaPropertyTiles.h"

#include "quillet/catalogue/ItemLibrary.h"

namespace quillet {

void TMediaPropertyTiles::Open(const TItemLibrary& library, const TItemMedia& media) {
    FTiles.clear();
    FPropsValues.clear();
    // The library's properties come first and are header-defined. An entry property with the same
    // name gets no second tile, so it shows once, as a library property.
    for (const QString& name : library.MediaProperties())
        if (!Exists(name))
            AddTile(name, true, false, media);
    for (const QString& name : media.GetProperyNames())
        if (!Exists(name))
            AddTile(name, false, false, media);
}

int TMediaPropertyTiles::IndexOf(const QString& name) const {
    for (int i = 0; i < FTiles.size(); ++i)
        if (FTiles.at(i).Name == name)
            return i;
    return -1;
}

QString TMediaPropertyTiles::AddTile(const QString& name, bool headerDefined, bool newValue,
                                     const TItemMedia& media) {
    FTiles.append(TTile{name, headerDefined});
    // An existing property shows its stored value and adds nothing pending. A new one starts
    // pending as "New value", so applying creates the property even if it was never edited.
    if (!newValue)
        return media.PropGet(name);
    FPropsValues.insert(name, NewValueText());
    return NewValueText();
}

TMediaPropertyTiles::TAddResult TMediaPropertyTiles::AddNew(const QString& name,
                                                            const TItemMedia& media) {
    if (name.isEmpty())
        return TAddResult::EmptyName;
    if (Exists(name))
        return TAddResult::Exists;
    AddTile(name, false, true, media);
    return TAddResult::Added;
}

void TMediaPropertyTiles::Delete(const QString& name) {
    // The empty value is recorded even when no tile has that name.
    FPropsValues.insert(name, QString());
    const int index = IndexOf(name);
    if (index >= 0)
        FTiles.removeAt(index);
}

void TMediaPropertyTiles::ApplyTo(TItemMedia& media) const {
    for (auto it = FPropsValues.cbegin(); it != FPropsValues.cend(); ++it)
        media.PropPut(it.key(), it.value());
}

} // namespace quillet
