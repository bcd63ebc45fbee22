#pragma once

#include "Catalogue.h"
#include "DisplayQuery.h"

#include <QString>
#include <vector>

namespace quillet {

// One library button of the sidebar.
struct TLibraryButton {
    QString Caption;
    // The library's icon glyph.
    QString Glyph;
    // The library's id; kept for the click, never shown.
    QString Hint;
    bool AccentPill = false;
};

// The buttons anchored to the bottom of the sidebar.
enum class TSidebarAction { ManageRelatedGroups, ManageLibraries, Configurations, HelpSupport };

struct TSidebarButton {
    TSidebarAction Action;
    QString Caption;
    char16_t Glyph;
    bool SeparatorBefore;
};

// What a click on a library button shows: the library, or nothing when it was already shown.
struct TLibraryButtonClick {
    bool ShowNothing = false;
    QString LibraryUUID;
};

// The left sidebar's content: the library buttons in name order with the shown library's pill,
// the text for an empty catalogue, and the fixed buttons below.
class TSidebarModel {
public:
    static constexpr int LibraryButtonHeight = 45;
    static constexpr int LibraryButtonMarginTop = 2;
    static constexpr int LibraryButtonMarginBottom = 2;
    static constexpr int LibraryButtonMarginLeft = 12;
    static constexpr int LibraryButtonMarginRight = 3;

    // One button per library, ordered by name (code unit by code unit, case-sensitive; equal
    // names by id so the order is the same every time). The pill marks the shown library.
    static std::vector<TLibraryButton> LibraryButtons(const TCatalogue& catalogue,
                                                      const TDisplayQuery& display);
    static bool NoLibrariesTextVisible(const TCatalogue& catalogue) {
        return catalogue.Libraries().empty();
    }
    static TLibraryButtonClick LibraryButtonClicked(const QString& libraryUUID,
                                                    const TDisplayQuery& display);

    static const std::vector<TSidebarButton>& BottomButtons();

    static QString Title() { return QStringLiteral("Quillet"); }
    static QString Heading() { return QStringLiteral("Your Libraries:"); }
    static QString NoLibrariesText() {
        return QStringLiteral("There are no libraries to display...");
    }
};

} // namespace quillet
