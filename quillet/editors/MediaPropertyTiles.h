#pragma once

#include "quillet/catalogue/ItemMedia.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillet {

class TItemLibrary;

// The property tiles of the media editor and the values they hold: one tile per property of
// the library, in the library's order, then one per extra property of the entry. Edits stay
// here (PropsValues) until they are applied to the entry.
class TMediaPropertyTiles {
public:
    struct TTile {
        QString Name;
        // A property of the library: it cannot be deleted, only emptied.
        bool HeaderDefined = false;
    };

    enum class TAddResult { Added, EmptyName, Exists };

    static QString NewValueText() { return QStringLiteral("New value"); }

    // The tiles of the library's properties and then of the entry's own ones; no pending values.
    void Open(const TItemLibrary& library, const TItemMedia& media);

    const QList<TTile>& Tiles() const { return FTiles; }
    // A tile of that exact name is shown.
    bool Exists(const QString& name) const { return IndexOf(name) >= 0; }
    int IndexOf(const QString& name) const;

    // Adds a tile; with newValue it starts as "New value", which is also pending. Returns the
    // text its edit starts with.
    QString AddTile(const QString& name, bool headerDefined, bool newValue,
                    const TItemMedia& media);
    // The user's "Add new..." with a typed name: refused when empty or already a tile.
    TAddResult AddNew(const QString& name, const TItemMedia& media);
    // The tile's edit changed.
    void Edit(const QString& name, const QString& value) { FPropsValues.insert(name, value); }
    // The tile goes and the property is pending as empty, which removes it when applied.
    void Delete(const QString& name);

    // Every edited, added or deleted property (a deleted one maps to empty text).
    const TMediaPropertyMap& PropsValues() const { return FPropsValues; }
    // Puts every pending value into the entry; an empty value removes the property.
    void ApplyTo(TItemMedia& media) const;

private:
    QList<TTile> FTiles;
    TMediaPropertyMap FPropsValues;
};

} // namespace quillet
