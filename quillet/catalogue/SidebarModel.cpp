/*
 * Turns the catalogue and the current display into the sidebar's buttons. Library buttons are
 * sorted by name, and a button gets the pill when its library is the one shown in a library list.
 * A click on the library already shown asks for nothing new. The bottom buttons form a fixed list
 * that is built once.
 */
#include "SidebarModel.h"

#include <algorithm>

namespace quillet {

std::vector<TLibraryButton> TSidebarModel::LibraryButtons(const TCatalogue& catalogue,
                                                          const TDisplayQuery& display) {
    std::vector<std::pair<QString, const TItemLibrary*>> libraries;
    libraries.reserve(catalogue.Libraries().size());
    for (const auto& [id, library] : catalogue.Libraries())
        libraries.emplace_back(id, library.get());
    // The map is ordered by id, so a stable sort keeps equal names in id order.
    std::stable_sort(libraries.begin(), libraries.end(), [](const auto& a, const auto& b) {
        return a.second->Name() < b.second->Name();
    });

    // Only a shown library list can mark a button; while another list type is shown, no button
    // gets the pill.
    const bool libraryShown = display.DisplayType() == TDisplayListType::LibraryList;
    std::vector<TLibraryButton> buttons;
    buttons.reserve(libraries.size());
    for (const auto& [id, library] : libraries)
        buttons.push_back({library->Name(), UserIconGlyph(library->Icon()), id,
                           libraryShown && id == display.DisplayUUID()});
    return buttons;
}

// Compares only the clicked id with the displayed id. A match returns ShowNothing with an empty
// id; any other click returns the clicked id to show.
TLibraryButtonClick TSidebarModel::LibraryButtonClicked(const QString& libraryUUID,
                                                        const TDisplayQuery& display) {
    if (libraryUUID == display.DisplayUUID())
        return {true, QString()};
    return {false, libraryUUID};
}

// Built on first call and kept for the program's life. SeparatorBefore is set on the second and
// third buttons.
const std::vector<TSidebarButton>& TSidebarModel::BottomButtons() {
    static const std::vector<TSidebarButton> buttons{
        {TSidebarAction::ManageRelatedGroups, QStringLiteral("Manage related groups"), u'\uF168',
         false},
        {TSidebarAction::ManageLibraries, QStringLiteral("Manage libraries"), u'\uEA69', true},
        {TSidebarAction::Configurations, QStringLiteral("Configurations"), u'\uE713', true},
        {TSidebarAction::HelpSupport, QStringLiteral("Help & support"), u'\uEA6B', false},
    };
    return buttons;
}

} // namespace quillet
