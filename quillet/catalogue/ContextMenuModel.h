#pragma once

#include "Catalogue.h"
#include "DisplayQuery.h"

#include <QString>
#include <optional>
#include <vector>

namespace quillet {

// What a menu item does when chosen.
enum class TCardCommand {
    None,
    ViewEdit,
    Clone,
    PartOfGroups,
    MoveToLibrary,
    GoToLibrary,
    TheWeb,
    SearchOnline,
    FindSubtitles,
    FindTrailer,
    Delete,
    SelectedCount,
};

// One fixed item of a card menu; the window turns the list into menu items once.
struct TCardMenuEntry {
    bool Separator = false;
    QString Caption;
    // A glyph of the icon font; 0 for none.
    char16_t Glyph = 0;
    // 1 groups, 2 libraries, 3 go to library, 4 selected count; 0 for the others.
    int Tag = 0;
    TCardCommand Command = TCardCommand::None;
    bool Default = false;
    bool Enabled = true;
    std::vector<TCardMenuEntry> Submenu;
};

// One item of the groups or libraries submenu, rebuilt before the menu opens.
struct TCardSubmenuItem {
    QString Caption;
    // The library's icon glyph; empty for groups.
    QString Glyph;
    // The group's or library's id; empty for "List empty".
    QString Hint;
    bool Radio = false;
    bool Checked = false;
    bool Enabled = true;
};

// The changing part of a card menu at the moment it opens.
struct TCardMenuState {
    std::vector<TCardSubmenuItem> Groups;
    std::vector<TCardSubmenuItem> Libraries;
    bool GoToLibraryVisible = false;
    QString SelectedCountCaption;
};

// The two card menus: their fixed items, and the state they take before each opening.
class TContextMenuModel {
public:
    static const std::vector<TCardMenuEntry>& SingleCardMenu();
    static const std::vector<TCardMenuEntry>& MultiCardMenu();

    // The state before a menu opens, for the focused card (the list's item index) and the number
    // of selected cards (1 for the single-card menu). Nothing when no card is focused.
    static std::optional<TCardMenuState> Refresh(const TCatalogue& catalogue,
                                                 const TDisplayQuery& display, int focusedCard,
                                                 int selectedCount);

    static QString ListEmptyCaption() { return QStringLiteral("List empty"); }
    static QString SelectedCountCaption(int count);
};

} // namespace quillet
