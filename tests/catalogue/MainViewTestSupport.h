/*
 * Provides a gtest fixture that builds a real catalogue in a temporary data folder. Its helpers
 * write libraries, entries and relation groups to disk before registering them in memory, so tests
 * start from the state the program would load. A display query and a media-command object are
 * built over that catalogue, and tests drive them through ShowLibrary, ShowGroup and the card
 * indexes from CardOf. TAnswer answers confirmation questions with a fixed reply and records them.
 * Reloaded builds a second catalogue from the same folder, so tests can check what reached disk
 * rather than what memory holds.
 */
#pragma once

#include "common/SafeFile.h"
#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/CatalogueFiles.h"
#include "quillet/catalogue/CoverCodec.h"
#include "quillet/catalogue/DisplayQuery.h"
#include "quillet/catalogue/MediaCommands.h"
#include "support/TestEnvironment.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace quillet::test {

// Answers the confirmation questions of the commands and remembers what was asked.
struct TAnswer : ICommandQuestion {
    // Yes is the reply that every Ask returns for the life of the object.
    explicit TAnswer(bool yes) : Yes(yes) {}
    // Keeps only the last title and text so a test can pin the exact wording, and counts each call
    // so a test can prove that no question was asked (Asked stays 0).
    bool Ask(const QString& title, const QString& text) override {
        ++Asked;
        Title = title;
        Text = text;
        return Yes;
    }
    bool Yes;
    int Asked = 0;
    QString Title;
    QString Text;
};

// A catalogue on a temporary data folder, with helpers that write libraries, entries and groups
// the way the program does, and a view over it.
class MainViewFixture : public ::testing::Test {
protected:
    // The libraries and groups folders are created up front because AddLibrary and AddGroup save
    // straight into them.
    void SetUp() override {
        catalogue.SetDataFolder(MakeTempFolder(QStringLiteral("mainview")));
        ForceFolder(catalogue.LibrariesFolder());
        ForceFolder(catalogue.RelatedGroupsFolder());
    }

    QString AddLibrary(const QString& id, const QString& name,
                       TUserIcon icon = DefaultLibraryIcon) {
        // The record path is the libraries folder plus the id plus ".json", so id "FILMS" gives
        // <libraries>/FILMS.json.
        auto library = std::make_unique<TItemLibrary>(catalogue.LibrariesFolder() + id +
                                                      QStringLiteral(".json"));
        library->SetName(name);
        library->SetIcon(icon);
        library->Save();
        library->SaveMedia();
        // The catalogue takes ownership of the library, and the id passed in is returned
        // unchanged.
        catalogue.Libraries()[id] = std::move(library);
        return id;
    }

    TItemMedia& AddMedia(const QString& libraryId, const QString& id, const QString& name,
                         int year = 0, bool withCover = false) {
        // libraryId must name a library that is already added, because the result of LibraryFind
        // is dereferenced without a check.
        TItemLibrary* library = catalogue.LibraryFind(libraryId);
        auto media = std::make_unique<TItemMedia>(library->Folder() + id + QStringLiteral(".json"));
        media->SetName(name);
        // The default year of 0 is cast to 16 bits like any other year.
        media->SetYear(static_cast<std::uint16_t>(year));
        // A fixed creation date lets the move test check that the value survives unchanged.
        media->SetCreationDate(45658);
        media->PropPut(QStringLiteral("Director"), name + QStringLiteral(" director"));
        // Each entry gets one file path, "/films/" plus its id, which the clone and move tests
        // expect to be carried over.
        media->FileAdd(QStringLiteral("/films/") + id);
        if (withCover) {
            QImage picture(70, 90, QImage::Format_RGB32);
            // The blue component is year % 256, so entries with different years get covers with
            // different bytes; for example, 2021 gives blue 229.
            picture.fill(QColor(200, 40, year % 256));
            WriteFileAtomically(media->FileCover(), EncodeJpeg(picture));
        }
        media->Save();
        // The reference is taken before ownership moves into the library's map, and it stays valid
        // while the entry remains in that map.
        TItemMedia& raw = *media;
        library->Media()[id] = std::move(media);
        return raw;
    }

    TItemRelationGroup& AddGroup(const QString& id, const QString& name,
                                 const std::vector<std::pair<QString, QString>>& refs) {
        auto group = std::make_unique<TItemRelationGroup>(catalogue.RelatedGroupsFolder() + id +
                                                          QStringLiteral(".json"));
        group->SetName(name);
        // References are added in the given order, duplicates included, and their ids need not
        // exist; tests rely on both to mimic hand-edited groups.
        for (const auto& [library, media] : refs)
            group->MediaAdd(library, media);
        group->Save();
        TItemRelationGroup& raw = *group;
        catalogue.RelatedGroups()[id] = std::move(group);
        return raw;
    }

    void ShowLibrary(const QString& id) {
        view.DisplayItems(id, TDisplayListType::LibraryList, false);
    }
    void ShowGroup(const QString& id) {
        view.DisplayItems(id, TDisplayListType::RelatedList, false);
    }

    // The card showing the entry; the first one when a group lists it twice.
    int CardOf(const QString& libraryId, const QString& mediaId) const {
        // Scans the visible cards in view order and matches the library id as well as the entry
        // id, because the same entry id can appear in different libraries.
        for (int i = 0; i < view.ItemCount(); ++i)
            if (view.VisibleItem(i).LibraryUUID == libraryId && view.VisibleItem(i).UUID == mediaId)
                return i;
        // The failure is non-fatal, so the test goes on with -1 as the card index.
        ADD_FAILURE() << "no card for " << mediaId.toStdString();
        return -1;
    }

    // The catalogue as the next start would load it from disk.
    std::unique_ptr<TCatalogue> Reloaded() const {
        // A separate catalogue object, so nothing held in the fixture's memory can hide what is on
        // disk.
        auto fresh = std::make_unique<TCatalogue>();
        // The data folder is recovered by cutting the trailing "database/" from DatabaseFolder,
        // which assumes the database folder is exactly that subfolder of the data folder.
        fresh->SetDataFolder(
            catalogue.DatabaseFolder().chopped(QStringLiteral("database/").size()));
        fresh->Load();
        return fresh;
    }

    QString MediaFolder(const QString& libraryId) const {
        return catalogue.LibrariesFolder() + libraryId + QLatin1Char('/');
    }

    // Members are initialized in declaration order: view is built over catalogue and commands over
    // both, so catalogue must stay first.
    TCatalogue catalogue;
    TDisplayQuery view{catalogue};
    TMediaCommands commands{catalogue, view};
};

} // namespace quillet::test
