/*
 * Reads and writes a library's record file through the JSON layer, fills its media map from the
 * entry files in its folder, and removes both from disk. Load reads only the record; LoadMedia
 * must be called separately to get the entries. SaveMedia only makes sure the folder exists and
 * leaves each entry to save itself.
 */
#include "ItemLibrary.h"

#include "CatalogueFiles.h"
#include "Json.h"
#include "common/Paths.h"

namespace quillet {

TItemLibrary::TItemLibrary(const QString& file)
    : FFileData(file), FFolder(IncludeTrailingPathDelimiter(ChangeFileExt(file, QString()))),
      FCreationDate(DateTimeNow()) {}

void TItemLibrary::Load() {
    const IJObject root = TJValue::LoadFromFile(FFileData)->AsObject();
    FName = root->GetMemory(QStringLiteral("name"))->AsString();
    FIcon = static_cast<TUserIcon>(root->GetMemory(QStringLiteral("icon"))->AsInteger());
    FCreationDate = root->GetMemory(QStringLiteral("creation-date"))->AsFloat();
    FMediaProperties = JsonArrayToStrings(root->GetMemory(QStringLiteral("media-props")));
}

void TItemLibrary::Save() {
    TJValue::SaveToFile(ToJsonObject(), FFileData, TJValueWriteToFileFlag::FlushFileToDisk);
}

IJObject TItemLibrary::ToJsonObject() const {
    const IJObject root = TJObject::CreateNew();
    root->Put(QStringLiteral("name"), FName);
    root->Put(QStringLiteral("icon"), static_cast<std::int32_t>(FIcon));
    root->Put(QStringLiteral("creation-date"), FCreationDate);
    root->Put(QStringLiteral("media-props"), JsonArrayFromStrings(FMediaProperties));
    return root;
}

void TItemLibrary::LoadMedia() {
    FMedia.clear();
    for (const QString& path : ListJsonFiles(FFolder)) {
        auto media = std::make_unique<TItemMedia>(path);
        try {
            media->Load();
        } catch (const std::exception&) {
            // A damaged entry is still listed, with what it read.
        }
        // The key is the id taken from the file name, so each file gives exactly one map entry.
        FMedia[UUIDFromFileName(path)] = std::move(media);
    }
}

void TItemLibrary::SaveMedia() {
    ForceFolder(FFolder);
}

void TItemLibrary::Delete() {
    DeleteFileIfExists(FFileData);
    DeleteFolderTree(FFolder);
}

} // namespace quillet
