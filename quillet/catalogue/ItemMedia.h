#pragma once

#include "CatalogueDates.h"
#include "Graphic.h"
#include "JsonObject.h"

#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace quillet {

// The built-in property names: they address an entry's fixed fields by name for display, search
// and sort, and are the only names the default sort setting accepts.
inline const QStringList DefaultMediaProperties{
    QStringLiteral("Name"),   QStringLiteral("Genre"),         QStringLiteral("Year"),
    QStringLiteral("Rating"), QStringLiteral("Creation Date"), QStringLiteral("Last Modified")};

// An entry's extra properties by name (names compare exactly).
using TMediaPropertyMap = QMap<QString, QString>;

// One catalogue entry, stored as {id}.json in its library's media folder with an optional
// cover {id}.jpeg beside it. Owned by its library's media map.
class TItemMedia {
public:
    // An entry for the file at path (its extension becomes ".json", the cover's ".jpeg");
    // nothing is read or written. Creation date now, everything else empty or zero.
    explicit TItemMedia(const QString& file);
    TItemMedia(const TItemMedia&) = delete;
    TItemMedia& operator=(const TItemMedia&) = delete;

    const QString& FileData() const { return FFileData; }
    const QString& FileCover() const { return FFileCover; }

    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    const QString& Genre() const { return FGenre; }
    void SetGenre(const QString& value) { FGenre = value; }
    std::uint16_t Year() const { return FYear; }
    void SetYear(std::uint16_t value) { FYear = value; }
    float Rating() const { return FRating; }
    void SetRating(float value) { FRating = value; }
    TDateTime CreationDate() const { return FCreationDate; }
    void SetCreationDate(TDateTime value) { FCreationDate = value; }
    TDateTime LastModified() const { return FLastModified; }
    void SetLastModified(TDateTime value) { FLastModified = value; }
    // Linked files, folders and web addresses, in the user's order.
    const QStringList& Files() const { return FFiles; }

    // Replaces every field but the two paths from the record file. Raises the reader's error;
    // what was read before the error stays, the rest keeps its reset value.
    void Load();
    // Sets LastModified to now and writes the record file crash-safely. The media folder must
    // exist.
    void Save();
    // The record as the file holds it (compact text of this object, after a byte-order mark).
    IJObject ToJsonObject() const;
    // Deletes the record file and the cover file, each if present. The object stays valid.
    void Delete();
    // Copies name, genre, year, rating, creation date, extra properties (over destination's),
    // files and the cover file into destination. Writes nothing but the cover file.
    void CopyTo(TItemMedia& destination) const;

    // The decoded cover; a null image when there is none or it cannot be decoded. Never throws.
    QImage CoverGet() const;
    // The same for a cover file given by path, for workers that must not touch the entry; with
    // atLeast, read no larger than needed to cover that size (see DecodeJpeg).
    static QImage CoverRead(const QString& coverFile, QSize atLeast = QSize());
    // Makes graphic the cover: a JPEG is written as it is, any other picture fitted to a cover
    // size and encoded. Sets LastModified to now; the record file is not written.
    void CoverLoad(const TGraphic& graphic);
    // Deletes the cover file, if there is one, and then sets LastModified to now.
    void CoverClear();

    void FileAdd(const QString& filePath);
    // Removes the first occurrence only.
    void FileDelete(const QString& filePath);

    // The extra property's value, empty when absent.
    QString PropGet(const QString& name) const;
    // Sets the extra property; an empty value removes it.
    void PropPut(const QString& name, const QString& value);
    QStringList GetProperyNames() const;
    const TMediaPropertyMap& Properties() const { return FProperties; }
    // The value by name: the built-in names give the fixed fields as text in the user's
    // regional format, any other name the extra property.
    QString PropGetAsString(const QString& name) const;

private:
    QString FFileData;
    QString FFileCover;
    QString FName;
    QString FGenre;
    std::uint16_t FYear = 0;
    float FRating = 0;
    TDateTime FCreationDate;
    TDateTime FLastModified = 0;
    QStringList FFiles;
    TMediaPropertyMap FProperties;
};

} // namespace quillet
