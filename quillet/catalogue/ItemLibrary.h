#pragma once

#include "CatalogueDates.h"
#include "ItemMedia.h"
#include "JsonObject.h"
#include "UserIcons.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

namespace quillet {

// A library's entries by media id; the library owns them.
using TMediaMap = std::map<QString, std::unique_ptr<TItemMedia>>;

// A named collection of entries with an icon and the names of the extra properties its entries
// carry. Stored as {id}.json in the libraries folder, its entries in the folder {id}/ beside it.
class TItemLibrary {
public:
    // A library for the file at path; nothing is read or written. Icon "Library Books",
    // creation date now, everything else empty.
    explicit TItemLibrary(const QString& file);
    TItemLibrary(const TItemLibrary&) = delete;
    TItemLibrary& operator=(const TItemLibrary&) = delete;

    const QString& FileData() const { return FFileData; }
    // The media folder, with a trailing path delimiter.
    const QString& Folder() const { return FFolder; }

    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    TUserIcon Icon() const { return FIcon; }
    void SetIcon(TUserIcon value) { FIcon = value; }
    // Names of the extra properties, in display order.
    const QStringList& MediaProperties() const { return FMediaProperties; }
    void SetMediaProperties(const QStringList& value) { FMediaProperties = value; }
    TDateTime CreationDate() const { return FCreationDate; }
    void SetCreationDate(TDateTime value) { FCreationDate = value; }
    TMediaMap& Media() { return FMedia; }
    const TMediaMap& Media() const { return FMedia; }

    // Replaces name, icon, creation date and property names from the library file, in that
    // order; every key is required. Raises the reader's error; fields read before it keep their
    // new values. The media are not touched.
    void Load();
    // Writes the library file crash-safely.
    void Save();
    // The record as the file holds it (compact text of this object, after a byte-order mark).
    IJObject ToJsonObject() const;
    // Replaces the media map with the entries found in the media folder. An entry file that
    // fails to load is kept with what it read; a missing folder gives no entries.
    void LoadMedia();
    // Creates the media folder (and missing parents) if it does not exist.
    void SaveMedia();
    // Removes the library file and then the media folder with everything in it, each if
    // present. Links are removed as links, never followed. The object stays valid.
    void Delete();

private:
    QString FFileData;
    QString FFolder;
    QString FName;
    TUserIcon FIcon = DefaultLibraryIcon;
    QStringList FMediaProperties;
    TDateTime FCreationDate;
    TMediaMap FMedia;
};

} // namespace quillet
