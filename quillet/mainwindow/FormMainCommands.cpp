// The card menus and the commands on cards of the main window.
#include "CoverLoader.h"
#include "FormMain.h"
#include "quillet/editors/FormHelp.h"
#include "quillet/editors/FormManageLibraries.h"
#include "quillet/editors/FormManageRelatedGroups.h"
#include "quillet/editors/FormMediaEdit.h"
#include "quillet/editors/FormSettings.h"
#include "quillet/online/OnlineSettings.h"
#include "quillet/onlinewindows/FormFindSubtitles.h"
#include "quillet/onlinewindows/player/FormYouTubePlayer.h"
#include "quillet/shell/FXAppManagerClass.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/QuickDialogs.h"

#include <QAction>
#include <exception>

namespace quillet {

namespace {

// The confirmation of Move and Delete, asked with the kit's Yes/No dialog.
class TQuickCommandQuestion final : public ICommandQuestion {
public:
    // Only an mrYes answer counts as consent; No, or any other way of closing the dialog, is a
    // refusal.
    bool Ask(const QString& title, const QString& text) override {
        return QuickQuestion(title, text) == mrYes;
    }
};

// A zero code means the entry has no glyph. It gives an empty string rather than a one-character
// string holding the zero character.
QString Glyph(char16_t code) {
    return code ? QString(QChar(code)) : QString();
}

// Applied to both top-level menus and to every submenu, so they all share the same animation,
// corner and flatness settings and a 200-pixel minimum width.
void StyleCardMenu(FXPopupMenu* menu) {
    menu->SetAnimationType(FXAnimateSelection::Square);
    menu->SetEnableRadius(false);
    menu->SetFlatMenu(ThemeManager().SystemMenuFlat());
    menu->setMinimumWidth(200);
}

} // namespace

// The commands rebuild the view themselves when they change the catalogue; the cards follow it
// on the way out, also when a command stops on an error. A command that changed nothing (the
// user said No) leaves the cards and their selection alone.
class TFormMainCommandScope {
public:
    // Records how many exceptions are already in flight. The destructor can then tell an exception
    // thrown inside this command apart from an unwinding that was under way when the scope was
    // made. Window updates stay locked for the whole command.
    explicit TFormMainCommandScope(TFormMain& form)
        : FForm(form), FExceptions(std::uncaught_exceptions()) {
        FForm.SetWindowUpdateLocked(true);
    }
    // Refreshes the controls after a reported change, or when a new exception is leaving the
    // command. A command that changed nothing keeps the current cards and selection. The unlock
    // comes after the refresh, so the refresh runs while updates are still locked.
    ~TFormMainCommandScope() {
        if (FChanged || std::uncaught_exceptions() > FExceptions)
            FForm.DisplayUpdateControls(false);
        FForm.SetWindowUpdateLocked(false);
    }
    // Copying is forbidden because each copy's destructor would unlock the window again.
    TFormMainCommandScope(const TFormMainCommandScope&) = delete;
    TFormMainCommandScope& operator=(const TFormMainCommandScope&) = delete;
    // The last call wins; each command calls it once with its result.
    void Changed(bool changed) { FChanged = changed; }

private:
    TFormMain& FForm;
    int FExceptions;
    bool FChanged = false;
};

// Builds two menus from the model's entries: index 0 is the single-card menu, index 1 the
// several-cards menu. Until this runs, MenuAction, GroupsSubmenu and LibrariesSubmenu return null,
// and RefreshCardMenu returns false.
void TFormMain::BuildCardMenus() {
    for (int menuIndex = 0; menuIndex < 2; ++menuIndex) {
        const bool multiple = menuIndex == 1;
        auto* menu = new FXPopupMenu(this);
        StyleCardMenu(menu);
        (multiple ? FMultiMenu : FSingleMenu) = menu;
        // Each time a menu is about to open, its changing items are refilled, so they match the
        // cards at that moment.
        connect(menu, &QMenu::aboutToShow, this, [this, multiple] { RefreshCardMenu(multiple); });
        const auto& entries =
            multiple ? TContextMenuModel::MultiCardMenu() : TContextMenuModel::SingleCardMenu();
        for (const TCardMenuEntry& entry : entries) {
            if (entry.Separator) {
                menu->addSeparator();
                continue;
            }
            // Tag 1 marks the groups submenu and tag 2 the libraries submenu; RefreshCardMenu
            // fills both later. Any other entry with fixed sub-entries also becomes a submenu. The
            // submenu's own action is stored under the entry's command, so MenuAction can find it
            // too.
            if (entry.Tag == 1 || entry.Tag == 2 || !entry.Submenu.empty()) {
                FXPopupMenu* sub = menu->AddSubMenu(entry.Caption, Glyph(entry.Glyph));
                StyleCardMenu(sub);
                FMenuActions[menuIndex][entry.Command] = sub->menuAction();
                if (entry.Tag == 1)
                    FGroupsMenu[menuIndex] = sub;
                if (entry.Tag == 2)
                    FLibrariesMenu[menuIndex] = sub;
                for (const TCardMenuEntry& subEntry : entry.Submenu) {
                    QAction* action = sub->AddItem(subEntry.Caption, Glyph(subEntry.Glyph));
                    FMenuActions[menuIndex][subEntry.Command] = action;
                    const TCardCommand command = subEntry.Command;
                    // Only the three online commands are dispatched from fixed sub-items; a
                    // sub-item with any other command does nothing when triggered.
                    connect(action, &QAction::triggered, this, [this, command] {
                        switch (command) {
                        case TCardCommand::SearchOnline:
                            SearchOnline();
                            break;
                        case TCardCommand::FindSubtitles:
                            FindSubtitles();
                            break;
                        case TCardCommand::FindTrailer:
                            FindTrailer();
                            break;
                        default:
                            break;
                        }
                    });
                }
                continue;
            }
            QAction* action = menu->AddItem(entry.Caption, Glyph(entry.Glyph));
            // Plain items take their enabled state from the model, and an entry marked Default
            // becomes the menu's default action.
            action->setEnabled(entry.Enabled);
            FMenuActions[menuIndex][entry.Command] = action;
            if (entry.Default)
                menu->setDefaultAction(action);
            const TCardCommand command = entry.Command;
            // Only these four commands run something. Any other command, such as SelectedCount,
            // whose caption RefreshCardMenu rewrites, does nothing when triggered.
            connect(action, &QAction::triggered, this, [this, command] {
                switch (command) {
                case TCardCommand::ViewEdit:
                    ViewEdit();
                    break;
                case TCardCommand::Clone:
                    CloneFocused();
                    break;
                case TCardCommand::GoToLibrary:
                    GoToLibrary();
                    break;
                case TCardCommand::Delete:
                    DeleteSelected();
                    break;
                default:
                    break;
                }
            });
        }
    }
}

// Null when that menu has no item for the command.
QAction* TFormMain::MenuAction(bool multiple, TCardCommand command) const {
    const auto& actions = FMenuActions[multiple ? 1 : 0];
    const auto it = actions.find(command);
    return it == actions.end() ? nullptr : it->second;
}

FXPopupMenu* TFormMain::GroupsSubmenu(bool multiple) const {
    return FGroupsMenu[multiple ? 1 : 0];
}

FXPopupMenu* TFormMain::LibrariesSubmenu(bool multiple) const {
    return FLibrariesMenu[multiple ? 1 : 0];
}

// Returns false before BuildCardMenus has run, or when the model gives no state. The single-card
// menu always passes a count of 1, whatever the selection; the several-cards menu passes the real
// selected count.
bool TFormMain::RefreshCardMenu(bool multiple) {
    const int menuIndex = multiple ? 1 : 0;
    if (!FGroupsMenu[menuIndex])
        return false;
    const std::optional<TCardMenuState> state = TContextMenuModel::Refresh(
        FCatalogue, FDisplay, FCards->ItemIndex(), multiple ? FCards->SelectedItemCount() : 1);
    if (!state)
        return false;

    FXPopupMenu* groups = FGroupsMenu[menuIndex];
    // Both submenus are cleared and refilled on every opening, so the handlers connected below
    // match the current groups and libraries.
    groups->clear();
    for (const TCardSubmenuItem& item : state->Groups) {
        QAction* action = item.Radio ? groups->AddRadioItem(item.Caption, item.Checked)
                                     : groups->AddItem(item.Caption, item.Glyph);
        if (!item.Radio) {
            // Group items that are not radio items are made checkable, so their check mark shows
            // membership.
            action->setCheckable(true);
            action->setChecked(item.Checked);
        }
        action->setEnabled(item.Enabled);
        action->setData(item.Hint);
        // An item with an empty hint gets no handler and does nothing when triggered.
        if (item.Hint.isEmpty())
            continue;
        const QString id = item.Hint;
        // The checked state is captured as it was when the menu was filled. ToggleGroupMembership
        // receives that value, not whatever the action shows after the click.
        const bool wasChecked = item.Checked;
        connect(action, &QAction::triggered, this,
                [this, id, wasChecked] { ToggleGroupMembership(id, wasChecked); });
    }

    FXPopupMenu* libraries = FLibrariesMenu[menuIndex];
    libraries->clear();
    for (const TCardSubmenuItem& item : state->Libraries) {
        QAction* action = item.Radio ? libraries->AddRadioItem(item.Caption, item.Checked)
                                     : libraries->AddItem(item.Caption, item.Glyph);
        action->setEnabled(item.Enabled);
        action->setData(item.Hint);
        if (item.Hint.isEmpty())
            continue;
        const QString id = item.Hint;
        // The hint holds the target library's UUID; choosing the item moves the selected cards
        // there.
        connect(action, &QAction::triggered, this, [this, id] { MoveSelected(id); });
    }

    // Both fixed items are looked up by command, because their visibility and caption depend on
    // the current cards.
    if (QAction* go = MenuAction(multiple, TCardCommand::GoToLibrary))
        go->setVisible(state->GoToLibraryVisible);
    if (QAction* count = MenuAction(multiple, TCardCommand::SelectedCount))
        count->setText(state->SelectedCountCaption);
    return true;
}

void TFormMain::ShowCardMenu(const QPoint& globalPos) {
    // The several-cards menu opens only when more than one card is selected; with one or none, the
    // single-card menu opens.
    const bool multiple = FCards->SelectedItemCount() > 1;
    FXPopupMenu* menu = multiple ? FMultiMenu : FSingleMenu;
    if (menu)
        menu->popup(globalPos);
}

std::vector<int> TFormMain::SelectedCards() const {
    return FCards->GetSelectedItems();
}

// ---- commands ----

void TFormMain::AddNewMedia() {
    // The scope is created only after the editor returns, so the window is not locked while the
    // editor is open. Cancelling discards the prepared entry and leaves the cards untouched.
    TNewMedia entry = FCommands.NewMediaPrepare();
    if (!entry.Media || !entry.Library)
        return;
    const TMediaEditorAnswer answer = OpenMediaEditor(*entry.Media, *entry.Library);
    if (answer.ModalResult != mrOk) {
        FCommands.NewMediaDiscard(std::move(entry));
        return;
    }
    TFormMainCommandScope scope(*this);
    // A non-empty result from the commit counts as a change.
    scope.Changed(!FCommands.NewMediaCommit(std::move(entry)).isEmpty());
}

void TFormMain::ViewEdit() {
    if (FCards->ItemIndex() < 0)
        return;
    // Unlike the other catalogue commands, this one opens no command scope. After a save it
    // redraws the existing cards instead of rebuilding them.
    const TEditTarget target = FCommands.EditTarget(FCards->ItemIndex());
    if (!target.Media || !target.Library)
        return;
    const TMediaEditorAnswer answer = OpenMediaEditor(*target.Media, *target.Library);
    // Nothing is committed unless the editor closed with OK and asked to save.
    if (answer.ModalResult != mrOk || !answer.SaveMediaChanges)
        return;
    FCommands.EditCommit(target);
    // A read of the old cover still under way must not come back into the cache.
    FCoverLoader->Reset();
    DisplayRedraw();
}

void TFormMain::CloneFocused() {
    if (FCards->ItemIndex() < 0)
        return;
    TFormMainCommandScope scope(*this);
    // A non-empty result from the clone counts as a change, which rebuilds the cards when the
    // scope ends.
    scope.Changed(!FCommands.Clone(FCards->ItemIndex()).isEmpty());
}

void TFormMain::ToggleGroupMembership(const QString& groupUUID, bool wasChecked) {
    TFormMainCommandScope scope(*this);
    scope.Changed(FCommands.ToggleGroupMembership(groupUUID, wasChecked, SelectedCards()));
}

void TFormMain::MoveSelected(const QString& targetLibraryUUID) {
    // The question is declared before the scope, so it outlives it. A result of zero or more
    // counts as a change; a negative one leaves the cards as they are.
    TQuickCommandQuestion question;
    TFormMainCommandScope scope(*this);
    scope.Changed(FCommands.Move(targetLibraryUUID, SelectedCards(), question) >= 0);
}

void TFormMain::GoToLibrary() {
    if (FCards->ItemIndex() < 0)
        return;
    // An empty answer means there is no library to open. Otherwise the view switches to that
    // library without saving it as the persisted query.
    const QString library = FCommands.GoToLibrary(FCards->ItemIndex());
    if (!library.isEmpty())
        DisplayItems(library, TDisplayListType::LibraryList, false);
}

void TFormMain::DeleteSelected() {
    const std::vector<int> cards = SelectedCards();
    // With nothing selected, the command returns before any question is asked or any scope is
    // opened.
    if (cards.empty())
        return;
    TQuickCommandQuestion question;
    TFormMainCommandScope scope(*this);
    scope.Changed(FCommands.Delete(cards, question) >= 0);
}

void TFormMain::SearchOnline() {
    const TItemMedia* media = FCommands.FocusedMedia(FCards->ItemIndex());
    if (!media)
        return;
    // The address is built from the media's search text and the configured web search URL;
    // TolerantMode accepts characters a strict parse would reject.
    const QString address = TMediaCommands::SearchOnlineAddress(
        TMediaCommands::SearchOnlineText(*media), WebSearchURL());
    UrlOpener()(QUrl(address, QUrl::TolerantMode));
}

void TFormMain::FindSubtitles() {
    const TItemMedia* media = FCommands.FocusedMedia(FCards->ItemIndex());
    if (!media)
        return;
    try {
        OpenFindSubtitles(TMediaCommands::SubtitleSearchText(*media));
    } catch (const std::exception& error) {
        // Subtitle errors show the exception's own message, while trailer errors below show a
        // fixed text.
        QuickMessage(TMediaCommands::ErrorTitle(), QString::fromUtf8(error.what()));
    }
}

void TFormMain::FindTrailer() {
    const TItemMedia* media = FCommands.FocusedMedia(FCards->ItemIndex());
    if (!media)
        return;
    try {
        OpenTrailer(TMediaCommands::TrailerSearchText(*media));
    } catch (const std::exception&) {
        QuickMessage(TMediaCommands::ErrorTitle(), TMediaCommands::TrailerFailedText());
    }
}

// ---- the windows opened from here ----

TMediaEditorAnswer TFormMain::OpenMediaEditor(TItemMedia& media, TItemLibrary& library) {
    TFormMediaEdit editor(this);
    editor.Media = &media;
    editor.MediaLibrary = &library;
    TMediaEditorAnswer answer;
    // The editor lives on the stack. Its modal result and save flag are copied out before it is
    // destroyed.
    answer.ModalResult = editor.ShowModal();
    answer.SaveMediaChanges = editor.SaveMediaChanges();
    return answer;
}

bool TFormMain::OpenManageLibraries() {
    // The manager rebuilds the card view itself after a delete, so no card outlives its entry.
    TFormManageLibraries window(this, FCatalogue, &FDisplay, FAppSettings->SmoothScrolling());
    window.ShowModal();
    return window.ChangesMade();
}

void TFormMain::OpenManageGroups() {
    TFormManageRelatedGroups window(this, FCatalogue, &FDisplay, FAppSettings->SmoothScrolling());
    window.ShowModal();
    // A group opened from the manager takes precedence, and its cards are shown. Otherwise a plain
    // reload follows, and only when something changed.
    if (!window.OpenedGroupUUID().isEmpty())
        DisplayItems(window.OpenedGroupUUID(), TDisplayListType::RelatedList, false);
    else if (window.ChangesMade())
        DisplayReload();
}

void TFormMain::OpenSettings() {
    TFormSettings window(this, *FAppSettings, FCatalogue.DatabaseFolder());
    window.ShowModal();
}

void TFormMain::OpenHelp() {
    TFormHelp window(this, FXAppManagerClass::Instance().AppVersion(),
                     FAppSettings->TranslucentEffects());
    window.ShowModal();
}

void TFormMain::OpenFindSubtitles(const QString& searchText) {
    // Owned by the main window: closing only hides it, it goes with the main window.
    auto* window = new TFormFindSubtitles(this);
    // On failure the half-made window is deleted and the exception rethrown, so FindSubtitles can
    // report it.
    try {
        window->SearchForSubtitles(searchText);
        window->show();
    } catch (...) {
        delete window;
        throw;
    }
}

void TFormMain::OpenTrailer(const QString& searchText) {
    // Lives on its own once shown and frees itself when closed.
    auto* window = new TFormYouTubePlayer(this);
    // As with subtitles, a failure deletes the window and rethrows to FindTrailer, which shows its
    // fixed failure text.
    try {
        window->SearchForTrailer(searchText);
        window->show();
    } catch (...) {
        delete window;
        throw;
    }
}

} // namespace quillet
