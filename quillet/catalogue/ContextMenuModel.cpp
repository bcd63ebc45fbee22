/*
 * Supplies the data behind the two card context menus. The fixed item lists are built once into
 * function-local statics and handed out by reference. Refresh runs each time a menu opens and
 * computes what depends on the catalogue and the focused card: the groups and libraries submenus,
 * whether "Go to library" shows, and the selected-count caption. The Tag values 1 to 4 set here
 * mark the items whose contents that state supplies.
 */
#include "ContextMenuModel.h"

namespace quillet {
namespace {

// A doubled ampersand in a caption, as in "View && edit", is the menu convention for one literal
// ampersand rather than a shortcut marker.
TCardMenuEntry Item(const char* caption, char16_t glyph, TCardCommand command, int tag = 0) {
    TCardMenuEntry entry;
    entry.Caption = QString::fromUtf8(caption);
    entry.Glyph = glyph;
    entry.Command = command;
    entry.Tag = tag;
    return entry;
}

TCardMenuEntry Separator() {
    TCardMenuEntry entry;
    entry.Separator = true;
    return entry;
}

// The placeholder for an empty submenu: disabled so it cannot be chosen, and its Hint stays empty
// so it matches no group or library id.
TCardSubmenuItem ListEmpty() {
    TCardSubmenuItem item;
    item.Caption = TContextMenuModel::ListEmptyCaption();
    item.Radio = true;
    item.Enabled = false;
    return item;
}

} // namespace

const std::vector<TCardMenuEntry>& TContextMenuModel::SingleCardMenu() {
    // The immediately invoked lambda runs once, under the language's thread-safe static
    // initialisation, and every call returns the same vector.
    static const std::vector<TCardMenuEntry> menu = [] {
        TCardMenuEntry view = Item("View && edit", u'\uE70F', TCardCommand::ViewEdit);
        // Default marks the item the menu shows as its default action.
        view.Default = true;
        TCardMenuEntry web = Item("The Web", u'\uEC27', TCardCommand::TheWeb);
        web.Submenu = {Item("Search online", u'\uF6FA', TCardCommand::SearchOnline),
                       Item("Find subtitles", u'\uED1E', TCardCommand::FindSubtitles),
                       Item("Try to find trailer", u'\uE29B', TCardCommand::FindTrailer)};
        return std::vector<TCardMenuEntry>{
            view,
            Separator(),
            Item("Clone", u'\uE8C8', TCardCommand::Clone),
            Separator(),
            Item("Part of groups...", u'\uE2AC', TCardCommand::PartOfGroups, 1),
            Item("Move to library", u'\uE8DE', TCardCommand::MoveToLibrary, 2),
            Separator(),
            Item("Go to library...", u'\uE8F1', TCardCommand::GoToLibrary, 3),
            Separator(),
            web,
            Separator(),
            Item("Delete", u'\uE74D', TCardCommand::Delete),
        };
    }();
    return menu;
}

const std::vector<TCardMenuEntry>& TContextMenuModel::MultiCardMenu() {
    static const std::vector<TCardMenuEntry> menu = [] {
        // No caption and no glyph here: its text comes from SelectedCountCaption through Refresh,
        // and it is disabled because it only reports the count.
        TCardMenuEntry count = Item("", 0, TCardCommand::SelectedCount, 4);
        count.Enabled = false;
        return std::vector<TCardMenuEntry>{
            Item("Part of groups...", u'\uE2AC', TCardCommand::PartOfGroups, 1),
            Item("Move to library", u'\uE8DE', TCardCommand::MoveToLibrary, 2),
            Separator(),
            Item("Delete selected", u'\uE74D', TCardCommand::Delete),
            Separator(),
            count,
        };
    }();
    return menu;
}

std::optional<TCardMenuState> TContextMenuModel::Refresh(const TCatalogue& catalogue,
                                                         const TDisplayQuery& display,
                                                         int focusedCard, int selectedCount) {
    // An index outside the visible list means no card is focused; VisibleItem would throw for it,
    // so the range is checked first.
    if (focusedCard < 0 || focusedCard >= display.ItemCount())
        return std::nullopt;
    const TDisplayItem& focused = display.VisibleItem(focusedCard);
    TCardMenuState state;

    // With no groups the submenu holds only the placeholder; otherwise the loop fills it in the
    // order the catalogue iterates them.
    if (catalogue.RelatedGroups().empty())
        state.Groups.push_back(ListEmpty());
    for (const auto& [id, group] : catalogue.RelatedGroups()) {
        TCardSubmenuItem item;
        item.Caption = group->Name();
        item.Hint = id;
        // The check mark reflects the focused card alone, even when several cards are selected.
        item.Checked = group->MediaContains(focused.LibraryUUID, focused.UUID);
        state.Groups.push_back(item);
    }

    if (catalogue.Libraries().empty())
        state.Libraries.push_back(ListEmpty());
    for (const auto& [id, library] : catalogue.Libraries()) {
        TCardSubmenuItem item;
        item.Caption = library->Name();
        item.Glyph = UserIconGlyph(library->Icon());
        item.Hint = id;
        // Moving one entry into the library it is in would do nothing.
        item.Enabled = selectedCount > 1 || id != focused.LibraryUUID;
        state.Libraries.push_back(item);
    }

    // While a library is displayed its own cards match DisplayUUID and the item hides; in a
    // group's list the display id is the group's, so it shows.
    state.GoToLibraryVisible = focused.LibraryUUID != display.DisplayUUID();
    state.SelectedCountCaption = SelectedCountCaption(selectedCount);
    return state;
}

// QString::number uses no locale grouping, so 1500 shows as "1500".
QString TContextMenuModel::SelectedCountCaption(int count) {
    return QStringLiteral("Selected count: %1").arg(QString::number(count));
}

} // namespace quillet
