/*
 * Keeps a group's name and its list of "library:media" reference strings in memory, and moves them
 * to and from one JSON file of the form {"name": ..., "media": [...]}. Every Media method builds
 * the stored form with MediaReference and compares whole strings. Changes stay in memory until
 * Save is called.
 */
#include "ItemRelationGroup.h"

#include "CatalogueFiles.h"
#include "Json.h"
#include "common/Exception.h"

namespace quillet {

TItemRelationGroup::TItemRelationGroup(const QString& file) : FFileData(file) {}

QString TItemRelationGroup::MediaReference(const QString& libraryUUID, const QString& mediaUUID) {
    // The two ids are joined with no escaping: library "L1" and media "M9" give "L1:M9".
    return libraryUUID + QLatin1Char(':') + mediaUUID;
}

void TItemRelationGroup::Load() {
    // A failure in reading the file propagates from here, before either field changes.
    const IJObject root = TJValue::LoadFromFile(FFileData)->AsObject();
    FName = root->GetMemory(QStringLiteral("name"))->AsString();
    FMedia = JsonArrayToStrings(root->GetMemory(QStringLiteral("media")));
}

void TItemRelationGroup::Save() {
    const IJObject root = TJObject::CreateNew();
    root->Put(QStringLiteral("name"), FName);
    root->Put(QStringLiteral("media"), JsonArrayFromStrings(FMedia));
    TJValue::SaveToFile(root, FFileData, TJValueWriteToFileFlag::FlushFileToDisk);
}

void TItemRelationGroup::Delete() {
    // Only the file is removed; FName and FMedia keep their values, so a later Save writes the
    // file again.
    DeleteFileIfExists(FFileData);
}

void TItemRelationGroup::MediaAdd(const QString& libraryUUID, const QString& mediaUUID) {
    FMedia.append(MediaReference(libraryUUID, mediaUUID));
}

bool TItemRelationGroup::MediaDelete(const QString& libraryUUID, const QString& mediaUUID) {
    return FMedia.removeOne(MediaReference(libraryUUID, mediaUUID));
}

bool TItemRelationGroup::MediaContains(const QString& libraryUUID, const QString& mediaUUID) const {
    return FMedia.contains(MediaReference(libraryUUID, mediaUUID));
}

void TItemRelationGroup::MediaGet(int index, QString& libraryUUID, QString& mediaUUID) const {
    if (index < 0 || index >= FMedia.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    // For example, "L1:M9" gives two parts, while "L1:M:9" gives three and "L1" gives one, so both
    // of those come back cleared.
    const QStringList parts = FMedia.at(index).split(QLatin1Char(':'));
    if (parts.size() == 2) {
        libraryUUID = parts.at(0);
        mediaUUID = parts.at(1);
    } else {
        libraryUUID.clear();
        mediaUUID.clear();
    }
}

bool TItemRelationGroup::MediaReplace(const QString& libraryUUID, const QString& mediaUUID,
                                      const QString& newLibraryUUID, const QString& newMediaUUID) {
    const qsizetype index = FMedia.indexOf(MediaReference(libraryUUID, mediaUUID));
    if (index < 0)
        return false;
    // The new reference takes the old one's slot, so the order of the list is kept.
    FMedia[index] = MediaReference(newLibraryUUID, newMediaUUID);
    return true;
}

} // namespace quillet
