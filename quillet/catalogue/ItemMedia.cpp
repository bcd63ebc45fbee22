/*
 * Stores one entry as a JSON record with an optional JPEG cover beside it. Load reads the fields
 * leniently, ToJsonObject writes them all, and PropGetAsString turns the built-in fields into
 * display text by name. Save and the cover methods stamp LastModified, but the cover methods leave
 * the record unwritten until Save is called. Covers are read through the JPEG decoder behind a
 * file-size limit, and any failure becomes a null image.
 */
#include "ItemMedia.h"

#include "CatalogueFiles.h"
#include "CoverCodec.h"
#include "Json.h"
#include "common/SafeFile.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <limits>

namespace quillet {
namespace {

// A cover file larger than this is no cover the program wrote or would keep; it is not read.
constexpr qint64 MaxCoverFileSize = 256LL * 1024 * 1024;

// A damaged file may hold a rating beyond the float range; keep the conversion defined.
float NarrowToFloat(double value) {
    // A stored 1e300 is above float's maximum of about 3.4e38, so it becomes +infinity here
    // instead of going through an undefined cast.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace

TItemMedia::TItemMedia(const QString& file)
    : FFileData(ChangeFileExt(file, QStringLiteral(".json"))),
      FFileCover(ChangeFileExt(file, QStringLiteral(".jpeg"))), FCreationDate(DateTimeNow()) {}

void TItemMedia::Load() {
    // Everything is reset first, so a key missing from the file leaves its field empty or zero
    // rather than keeping the old value. FCreationDate becomes 0 here, not the constructor's
    // "now".
    FName.clear();
    FGenre.clear();
    FYear = 0;
    FRating = 0;
    FCreationDate = 0;
    FLastModified = 0;
    FFiles.clear();
    FProperties.clear();

    const IJObject root = TJValue::LoadFromFile(FFileData)->AsObject();
    IJValue value;
    if (root->KeyExists(QStringLiteral("name"), value))
        FName = value->AsString();
    if (root->KeyExists(QStringLiteral("genre"), value))
        FGenre = value->AsString();
    if (root->KeyExists(QStringLiteral("year"), value))
        FYear = static_cast<std::uint16_t>(value->AsInteger());
    if (root->KeyExists(QStringLiteral("rating"), value))
        FRating = NarrowToFloat(value->AsFloat());
    if (root->KeyExists(QStringLiteral("creation-date"), value))
        FCreationDate = value->AsFloat();
    if (root->KeyExists(QStringLiteral("modify-date"), value))
        FLastModified = value->AsFloat();
    // Files and properties are fetched with GetMemory, not with the optional KeyExists pattern
    // used for the keys above.
    FFiles = JsonArrayToStrings(root->GetMemory(QStringLiteral("files")));
    FProperties = JsonObjectToDictionary(root->GetMemory(QStringLiteral("properties")));
}

void TItemMedia::Save() {
    // The stamp is set before the object is serialised, so the modify-date written to the file
    // matches the object.
    FLastModified = DateTimeNow();
    TJValue::SaveToFile(ToJsonObject(), FFileData, TJValueWriteToFileFlag::FlushFileToDisk);
}

IJObject TItemMedia::ToJsonObject() const {
    const IJObject root = TJObject::CreateNew();
    root->Put(QStringLiteral("name"), FName);
    root->Put(QStringLiteral("genre"), FGenre);
    root->Put(QStringLiteral("year"), static_cast<std::int32_t>(FYear));
    root->Put(QStringLiteral("rating"), static_cast<double>(FRating));
    root->Put(QStringLiteral("creation-date"), FCreationDate);
    root->Put(QStringLiteral("modify-date"), FLastModified);
    root->Put(QStringLiteral("files"), JsonArrayFromStrings(FFiles));
    root->Put(QStringLiteral("properties"), JsonObjectFromDictionary(FProperties));
    return root;
}

void TItemMedia::Delete() {
    DeleteFileIfExists(FFileData);
    DeleteFileIfExists(FFileCover);
}

void TItemMedia::CopyTo(TItemMedia& destination) const {
    destination.FName = FName;
    destination.FGenre = FGenre;
    destination.FYear = FYear;
    destination.FRating = FRating;
    destination.FCreationDate = FCreationDate;
    // insert merges into the destination's map: a destination with {Director: A, Studio: B} and a
    // source with {Director: C} ends with {Director: C, Studio: B}. FLastModified is not copied.
    for (auto it = FProperties.cbegin(); it != FProperties.cend(); ++it)
        destination.FProperties.insert(it.key(), it.value());
    // The path comparison stops a cover from being rewritten onto itself. A source without a cover
    // leaves the destination's cover as it is.
    if (QFileInfo::exists(FFileCover) && destination.FFileCover != FFileCover)
        WriteFileAtomically(destination.FFileCover, ReadWholeFile(FFileCover));
    destination.FFiles = FFiles;
}

QImage TItemMedia::CoverGet() const {
    return CoverRead(FFileCover);
}

QImage TItemMedia::CoverRead(const QString& coverFile, QSize atLeast) {
    const QFileInfo info(coverFile);
    // Checking isFile and the size first keeps a directory or an oversized file from being read
    // into memory. Both cases give a null image, just like a decode failure.
    if (!info.isFile() || info.size() > MaxCoverFileSize)
        return {};
    try {
        return DecodeJpeg(ReadWholeFile(coverFile), atLeast);
    } catch (const std::exception&) {
        return {};
    }
}

void TItemMedia::CoverLoad(const TGraphic& graphic) {
    WriteFileAtomically(FFileCover, graphic.CoverBytes());
    FLastModified = DateTimeNow();
}

void TItemMedia::CoverClear() {
    // With no cover file, nothing changes: LastModified moves only when there is a file to delete.
    if (!PathEntryExists(FFileCover))
        return;
    FLastModified = DateTimeNow();
    DeleteFileIfExists(FFileCover);
}

void TItemMedia::FileAdd(const QString& filePath) {
    FFiles.append(filePath);
}

void TItemMedia::FileDelete(const QString& filePath) {
    FFiles.removeOne(filePath);
}

QString TItemMedia::PropGet(const QString& name) const {
    return FProperties.value(name);
}

void TItemMedia::PropPut(const QString& name, const QString& value) {
    // Because an empty value removes the key, a property never holds an empty string, and PropGet
    // returns the same empty result for absent and cleared properties.
    if (value.isEmpty())
        FProperties.remove(name);
    else
        FProperties.insert(name, value);
}

QStringList TItemMedia::GetProperyNames() const {
    return FProperties.keys();
}

QString TItemMedia::PropGetAsString(const QString& name) const {
    // The case numbers follow the order of DefaultMediaProperties: 0 is "Name" and 5 is "Last
    // Modified". A name outside that list gives -1 and falls through to the extra properties, so
    // an extra property called "Year" is never reached here.
    switch (DefaultMediaProperties.indexOf(name)) {
    case 0:
        return FName;
    case 1:
        return FGenre;
    case 2:
        return QString::number(FYear);
    case 3: {
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Uses 15 significant digits and no group separator. A rating of 4.5 shows as "4,5" under
        // a German locale, and a float 0.1 shows its widened value, "0.100000001490116".
        return locale.toString(static_cast<double>(FRating), 'g', 15);
    }
    case 4:
        return DateTimeToShortDateText(FCreationDate);
    case 5:
        return DateTimeToShortDateText(FLastModified);
    default:
        return PropGet(name);
    }
}

} // namespace quillet
