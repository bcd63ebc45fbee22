/*
 * Carries out the library commands on the catalogue: create, rename, set icon, set media
 * properties and delete, each saving the library file right after the change. Libraries live in
 * FCatalogue.Libraries(), keyed by id; every command but Create looks the id up first and returns
 * false when it is unknown. Delete also clears cached media covers and asks FDisplay, when set and
 * displaying, to reload. The static helpers build the texts for the library dialogs.
 */
#include "LibraryManager.h"

#include "SidebarModel.h"
#include "common/IdGenerator.h"

#include <QFile>

namespace quillet {

QStringList TLibraryManager::Order() const {
    // The same order as the sidebar, so the user finds a library where they expect it.
    TDisplayQuery nothingShown(FCatalogue);
    QStringList ids;
    // Each button's Hint is collected as a library id, in sidebar order.
    for (const TLibraryButton& button : TSidebarModel::LibraryButtons(FCatalogue, nothingShown))
        ids << button.Hint;
    return ids;
}

bool TLibraryManager::ValidName(const QString& name) {
    // A name made only of whitespace, such as two spaces, is refused; an accepted name is stored
    // untrimmed.
    return !name.trimmed().isEmpty();
}

QString TLibraryManager::Create(const QString& name) {
    // An empty id tells the caller that nothing was created.
    if (!ValidName(name))
        return {};
    const QString id = TIDGenerator::GenerateUUID();
    auto library =
        std::make_unique<TItemLibrary>(FCatalogue.LibrariesFolder() + id + QStringLiteral(".json"));
    library->SetName(name);
    library->SetIcon(NewLibraryIcon());
    // Registered only once its file exists, so a failed write leaves no library behind.
    library->Save();
    // The map takes ownership; added refers to the stored library, so SaveMedia runs on the
    // registered one.
    TItemLibrary& added = *(FCatalogue.Libraries()[id] = std::move(library));
    added.SaveMedia();
    return id;
}

bool TLibraryManager::Rename(const QString& libraryUUID, const QString& name) {
    TItemLibrary* library = FCatalogue.LibraryFind(libraryUUID);
    if (library == nullptr || !ValidName(name))
        return false;
    library->SetName(name);
    library->Save();
    return true;
}

bool TLibraryManager::SetIcon(const QString& libraryUUID, TUserIcon icon) {
    TItemLibrary* library = FCatalogue.LibraryFind(libraryUUID);
    // A zero icon character is refused, and the library is left unchanged.
    if (library == nullptr || icon == u'\0')
        return false;
    library->SetIcon(icon);
    library->Save();
    return true;
}

bool TLibraryManager::SetMediaProperties(const QString& libraryUUID,
                                         const QStringList& properties) {
    TItemLibrary* library = FCatalogue.LibraryFind(libraryUUID);
    if (library == nullptr)
        return false;
    library->SetMediaProperties(properties);
    library->Save();
    return true;
}

bool TLibraryManager::Delete(const QString& libraryUUID) {
    auto found = FCatalogue.Libraries().find(libraryUUID);
    if (found == FCatalogue.Libraries().end())
        return false;
    TItemLibrary& library = *found->second;
    // Cover cache entries are removed for each media item of the library before its file is
    // deleted.
    for (const auto& [mediaUUID, media] : library.Media())
        FCatalogue.CacheMediaCoverRemove(mediaUUID, libraryUUID);
    const auto forget = [&] {
        FCatalogue.Libraries().erase(found);
        // The display reloads only while it is displaying.
        if (FDisplay != nullptr && FDisplay->IsDisplaying())
            FDisplay->DisplayReload();
    };
    try {
        library.Delete();
    } catch (...) {
        // Once its file is gone the library would not come back at the next start either.
        if (!QFile::exists(library.FileData()))
            forget();
        // The error still reaches the caller, whether or not the library was forgotten.
        throw;
    }
    forget();
    return true;
}

QString TLibraryManager::PropertiesSummary(const QStringList& properties) {
    if (properties.isEmpty())
        return QStringLiteral("[none]");
    // At most three properties are shown; with five, the text is three lines followed by "...
    // (more)".
    QStringList lines = properties.mid(0, 3);
    if (properties.size() > 3)
        lines << QStringLiteral("... (more)");
    return lines.join(QLatin1Char('\n'));
}

QString TLibraryManager::DeleteQuestionTitle(const QString& name) {
    return QStringLiteral("Delete library \"%1\"?").arg(name);
}

QString TLibraryManager::DeleteQuestionText() {
    return QStringLiteral("Are you sure you want to delete this? This operation cannot be undone. "
                          "All the media associated with this library will also be deleted");
}

} // namespace quillet
