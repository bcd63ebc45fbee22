/*
 * Creates, renames and deletes groups in the catalogue's RelatedGroups map, saving each group file
 * as the change is made. Order lists group ids for the manager window, sorted by name. Delete also
 * reloads the attached display, if there is one, because the shown list may refer to the removed
 * group.
 */
#include "GroupManager.h"

#include "common/IdGenerator.h"

#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>

namespace quillet {

QStringList TGroupManager::Order() const {
    std::vector<std::pair<QString, QString>> groups; // name, id
    for (const auto& [id, group] : FCatalogue.RelatedGroups())
        groups.emplace_back(group->Name(), id);
    // The map is ordered by id, so a stable sort keeps equal names in id order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ids;
    for (const auto& group : groups)
        ids << group.second;
    return ids;
}

bool TGroupManager::ValidName(const QString& name) {
    // trimmed() strips only leading and trailing whitespace, so "   " is refused. " Films " is
    // accepted, and Create stores it with its blanks.
    return !name.trimmed().isEmpty();
}

QString TGroupManager::Create(const QString& name) {
    if (!ValidName(name))
        return {};
    // The new id also names the group's file: the groups folder, then the id, then ".json".
    const QString id = TIDGenerator::GenerateUUID();
    auto group = std::make_unique<TItemRelationGroup>(FCatalogue.RelatedGroupsFolder() + id +
                                                      QStringLiteral(".json"));
    group->SetName(name);
    // Registered only once its file exists, so a failed write leaves no group behind.
    group->Save();
    FCatalogue.RelatedGroups()[id] = std::move(group);
    return id;
}

bool TGroupManager::Rename(const QString& groupUUID, const QString& name) {
    TItemRelationGroup* group = FCatalogue.GroupFind(groupUUID);
    if (group == nullptr || !ValidName(name))
        return false;
    group->SetName(name);
    group->Save();
    return true;
}

bool TGroupManager::Delete(const QString& groupUUID) {
    auto found = FCatalogue.RelatedGroups().find(groupUUID);
    if (found == FCatalogue.RelatedGroups().end())
        return false;
    found->second->Delete();
    FCatalogue.RelatedGroups().erase(found);
    // The reload runs whenever anything is shown, not only when the deleted group is. The check
    // therefore needs no knowledge of which list the view holds.
    if (FDisplay != nullptr && FDisplay->IsDisplaying())
        FDisplay->DisplayReload();
    return true;
}

QString TGroupManager::DeleteQuestionTitle(const QString& name) {
    return QStringLiteral("Delete group \"%1\"?").arg(name);
}

QString TGroupManager::DeleteQuestionText() {
    return QStringLiteral("Are you sure you want to delete this? This operation cannot be undone.");
}

} // namespace quillet
