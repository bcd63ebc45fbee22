#pragma once

#include "Catalogue.h"
#include "DisplayQuery.h"

#include <QString>
#include <QStringList>

namespace quillet {

// What the relation-group manager does to the catalogue, without its window: every change is
// saved at once. When a display is given, it is rebuilt after a delete so a view of the deleted
// group does not outlive it.
class TGroupManager {
public:
    explicit TGroupManager(TCatalogue& catalogue, TDisplayQuery* display = nullptr)
        : FCatalogue(catalogue), FDisplay(display) {}

    // The groups' ids in the order the manager lists them: by name, equal names by id.
    QStringList Order() const;

    // A name the prompts accept: not empty and not only blanks.
    static bool ValidName(const QString& name);

    // Creates, saves and registers an empty group. Returns its id; empty (and nothing written)
    // when the name is not valid.
    QString Create(const QString& name);
    // False when the group is gone or the name is not valid.
    bool Rename(const QString& groupUUID, const QString& name);
    // Deletes the group's file and forgets it; the entries it listed stay in their libraries.
    // False when the group is gone.
    bool Delete(const QString& groupUUID);

    static QString Caption() { return QStringLiteral("Manage Related Groups"); }
    static QString Heading() { return QStringLiteral("Manage Groups"); }
    static QString Description() {
        return QStringLiteral(
            "Create, edit & delete related groups here. Click the groups's name to re-name it");
    }
    static QString EmptyText() {
        return QStringLiteral("You've created no groups. Create one to begin!");
    }
    static QString CreateTitle() { return QStringLiteral("Create related group"); }
    static QString RenameTitle() { return QStringLiteral("Rename group"); }
    static QString NamePrompt() { return QStringLiteral("Group name"); }
    static QString SuggestedName() { return QStringLiteral("New group"); }
    static QString DeleteQuestionTitle(const QString& name);
    static QString DeleteQuestionText();

private:
    TCatalogue& FCatalogue;
    TDisplayQuery* FDisplay;
};

} // namespace quillet
