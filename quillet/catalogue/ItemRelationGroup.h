#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

// A named, ordered list of references to entries of any library, each "library id:media id".
// Stored as {id}.json in the relation-groups folder. It never checks or owns the entries.
class TItemRelationGroup {
public:
    // An empty group for the file at path; nothing is read or written.
    explicit TItemRelationGroup(const QString& file);
    TItemRelationGroup(const TItemRelationGroup&) = delete;
    TItemRelationGroup& operator=(const TItemRelationGroup&) = delete;

    const QString& FileData() const { return FFileData; }
    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    // The references, in the order they were added.
    const QStringList& Media() const { return FMedia; }

    // Name from "name", then references from "media"; both keys are required. Raises the
    // reader's error; what was read before it stays.
    void Load();
    // Writes the group file crash-safely.
    void Save();
    // Deletes the group file if present. The object stays valid.
    void Delete();

    // Appends the reference, even when it is already listed.
    void MediaAdd(const QString& libraryUUID, const QString& mediaUUID);
    // Removes the first occurrence; false when there is none.
    bool MediaDelete(const QString& libraryUUID, const QString& mediaUUID);
    bool MediaContains(const QString& libraryUUID, const QString& mediaUUID) const;
    // Splits the reference at index (0 to MediaCount() - 1) into its two ids; both come back
    // empty when it does not hold exactly one colon. Raises Exception for an index out of range.
    void MediaGet(int index, QString& libraryUUID, QString& mediaUUID) const;
    int MediaCount() const { return static_cast<int>(FMedia.size()); }
    // Replaces the first occurrence of the old reference in place; false when there is none.
    bool MediaReplace(const QString& libraryUUID, const QString& mediaUUID,
                      const QString& newLibraryUUID, const QString& newMediaUUID);

    // The stored form of a reference.
    static QString MediaReference(const QString& libraryUUID, const QString& mediaUUID);

private:
    QString FFileData;
    QString FName;
    QStringList FMedia;
};

} // namespace quillet
