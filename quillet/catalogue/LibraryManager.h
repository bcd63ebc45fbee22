#pragma once

#include "Catalogue.h"
#include "DisplayQuery.h"

#include <QString>
#include <QStringList>

namespace quillet {

// What the library manager does to the catalogue, without its window: every change is saved at
// once. When a display is given, it is rebuilt after a delete so the card view never keeps an
// entry that was freed.
class TLibraryManager {
public:
    explicit TLibraryManager(TCatalogue& catalogue, TDisplayQuery* display = nullptr)
        : FCatalogue(catalogue), FDisplay(display) {}

    // The libraries' ids in the order the manager lists them: by name, equal names by id.
    QStringList Order() const;

    // A name the prompts accept: not empty and not only blanks.
    static bool ValidName(const QString& name);

    // Creates, saves and registers a library with its empty media folder. Returns its id; empty
    // (and nothing written) when the name is not valid.
    QString Create(const QString& name);
    // False when the library is gone or the name is not valid.
    bool Rename(const QString& libraryUUID, const QString& name);
    // False when the library is gone or icon is the "no icon" entry.
    bool SetIcon(const QString& libraryUUID, TUserIcon icon);
    bool SetMediaProperties(const QString& libraryUUID, const QStringList& properties);
    // Deletes the library's file and its media folder with every entry and cover, and forgets
    // it. Relation groups keep their references. False when the library is gone.
    bool Delete(const QString& libraryUUID);

    // The "Media properties" box: up to three names, one per line, a "... (more)" line when
    // there are more; "[none]" for an empty list.
    static QString PropertiesSummary(const QStringList& properties);

    static QString Caption() { return QStringLiteral("Manage Libraries"); }
    static QString Description() {
        return QStringLiteral("Edit your media libraries here. Click the library's name to "
                              "re-name it. Click the icon to change it");
    }
    static QString EmptyText() {
        return QStringLiteral("You've created no libraries. Create one to begin!");
    }
    static QString CreateTitle() { return QStringLiteral("Create library"); }
    static QString RenameTitle() { return QStringLiteral("Rename library"); }
    static QString NamePrompt() { return QStringLiteral("Library name"); }
    static QString SuggestedName() { return QStringLiteral("New library"); }
    static TUserIcon NewLibraryIcon() { return u'\uE8F1'; }
    static QString DeleteQuestionTitle(const QString& name);
    static QString DeleteQuestionText();

private:
    TCatalogue& FCatalogue;
    TDisplayQuery* FDisplay;
};

} // namespace quillet
