#pragma once

#include "quillet/catalogue/Catalogue.h"
#include "quillet/catalogue/ContextMenuModel.h"
#include "quillet/catalogue/DisplayQuery.h"
#include "quillet/catalogue/MediaCommands.h"
#include "quillet/shell/QuilletSettingsManager.h"
#include "uikit/FXForm.h"
#include "uikit/FXLabel.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QStackedWidget;
class QVBoxLayout;

namespace quillet {

class FXBlurMaterial;
class FXButton;
class FXDrawList;
class FXEdit;
class FXGlyphButton;
class FXLinearDrawList;
class FXPopupMenu;
class FXScrollBox;
class TCoverLoader;
class TPopupZoom;

// What the media editor answered.
struct TMediaEditorAnswer {
    int ModalResult = mrNone;
    bool SaveMediaChanges = false;
};

// Quillet's main window: the library sidebar on the left, and on the right the cards of one
// library or relation group with the toolbar for search, sort and zoom. The catalogue lives in
// the window; every command saves what it changed and rebuilds the cards.
class TFormMain : public FXForm {
    Q_OBJECT
public:
    // The window's controls only; FormCreate fills it once the application manager on the window
    // has prepared the data folder.
    explicit TFormMain(QWidget* parent = nullptr);
    // Both steps at once, on a data folder that is ready.
    explicit TFormMain(const QString& dataFolder, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Opens the catalogue and the settings of dataFolder and sets the window up. Runs once.
    void FormCreate(const QString& dataFolder);

    TCatalogue& Catalogue() { return FCatalogue; }
    TDisplayQuery& Display() { return FDisplay; }
    TQuilletSettingsManager& AppSettings() { return *FAppSettings; }
    // Whether the set-up ran to its end (an error while creating the default libraries stops it).
    bool FormCreated() const { return FFormCreated; }

    // The window's pixel-density scale factor (1.0 at 96 dpi).
    double ScaleFactor() const;

    // The card view.
    void DisplayItems(const QString& uuid, TDisplayListType type, bool persistQuery);
    void DisplayNothing();
    void DisplayReload();
    void DisplayRedraw();
    void DisplayCreateVisibleList();
    // The search box's text becomes the filter (Enter or the search button).
    void SearchApply();
    // A sort drop-down choice by its hint.
    void SortChoose(const QString& hint);
    // The direction toggle was clicked.
    void SortDirectionChanged(bool descending);
    // Rebuilds the sort drop-down; runs before it opens.
    void SortMenuRebuild();

    // The sidebar.
    void LibraryListUpdateControls();
    void LibraryButtonClicked(const QString& libraryUUID);
    std::vector<FXButton*> LibraryButtons() const;
    QWidget* NoLibrariesText() const { return FNoLibraries; }

    // Cards.
    void CardDoubleClick(Qt::KeyboardModifiers modifiers);
    void CardMouseUp(Qt::MouseButton button, const QPoint& globalPos);
    TPopupZoom* OpenZoomPopup();
    // Brings a menu's changing items in line with the cards before it opens; false when no card
    // is focused.
    bool RefreshCardMenu(bool multiple);
    FXPopupMenu* SingleCardMenu() const { return FSingleMenu; }
    FXPopupMenu* MultiCardMenu() const { return FMultiMenu; }
    // The menu item of a command or tag, in the single or the several-cards menu.
    QAction* MenuAction(bool multiple, TCardCommand command) const;
    FXPopupMenu* GroupsSubmenu(bool multiple) const;
    FXPopupMenu* LibrariesSubmenu(bool multiple) const;

    // Commands on the cards.
    void AddNewMedia();
    void ViewEdit();
    void CloneFocused();
    void ToggleGroupMembership(const QString& groupUUID, bool wasChecked);
    void MoveSelected(const QString& targetLibraryUUID);
    void GoToLibrary();
    void DeleteSelected();
    void SearchOnline();
    void FindSubtitles();
    void FindTrailer();

    // The windows the commands and sidebar buttons open.
    TMediaEditorAnswer OpenMediaEditor(TItemMedia& media, TItemLibrary& library);
    // True when the libraries were changed.
    bool OpenManageLibraries();
    void OpenManageGroups();
    void OpenSettings();
    void OpenHelp();
    void OpenFindSubtitles(const QString& searchText);
    void OpenTrailer(const QString& searchText);

    // Opens a web address in the user's browser; tests replace it.
    static std::function<void(const QUrl&)>& UrlOpener();

    // Controls, for tests and the benchmarks.
    FXLinearDrawList* Cards() const { return FCards; }
    TCoverLoader* CoverLoader() const { return FCoverLoader; }
    FXEdit* SearchBox() const { return FSearchBox; }
    FXGlyphButton* SearchButton() const { return FSearchButton; }
    FXButton* SortButton() const { return FSortButton; }
    FXButton* SortDirectionButton() const { return FSortDirection; }
    FXButton* AddMediaButton() const { return FAddMedia; }
    FXGlyphButton* ZoomButton() const { return FZoomButton; }
    QWidget* ContentArea() const { return FContent; }
    QWidget* PlaceholderText() const { return FPlaceholder; }
    QWidget* Toolbar() const { return FToolbar; }
    QWidget* SidebarPanel() const;
    QWidget* TitleStripPanel() const;
    QWidget* DecemberPicture() const { return FDecemberPicture; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TFormMainCommandScope;

    void BuildWindow();
    void BuildSidebar(QWidget* sidebar);
    void BuildContent(QWidget* content);
    void BuildCardMenus();
    void ApplyLookSettings();
    // Brings the controls in line with the display state after it was rebuilt.
    void DisplayUpdateControls(bool resetQueryControls);
    void SortControlsUpdate();
    void ToolbarLayoutUpdate();
    void ToolbarArrange();
    void PaintCard(int index, const QRect& rect, QPainter* canvas);
    void CardsPainted();
    void CoverCacheDropped();
    void ShowCardMenu(const QPoint& globalPos);
    void RunSidebarButton(int action);
    // The selected cards, or the focused one when none is marked.
    std::vector<int> SelectedCards() const;

    TCatalogue FCatalogue;
    TDisplayQuery FDisplay;
    TMediaCommands FCommands;
    std::unique_ptr<TQuilletSettingsManager> FAppSettings;
    bool FFormCreated = false;

    FXBlurMaterial* FSidebar = nullptr;
    FXBlurMaterial* FTitleStrip = nullptr;
    QLabel* FAppIcon = nullptr;
    QLabel* FDecemberPicture = nullptr;
    FXScrollBox* FLibraryScroll = nullptr;
    QWidget* FLibraryHost = nullptr;
    QVBoxLayout* FLibraryLayout = nullptr;
    FXLabel* FNoLibraries = nullptr;

    QStackedWidget* FStack = nullptr;
    QWidget* FPlaceholder = nullptr;
    QWidget* FContent = nullptr;
    QWidget* FToolbar = nullptr;
    FXGlyphButton* FZoomButton = nullptr;
    FXButton* FAddMedia = nullptr;
    QWidget* FSearchArea = nullptr;
    FXEdit* FSearchBox = nullptr;
    FXGlyphButton* FSearchButton = nullptr;
    FXButton* FSortButton = nullptr;
    FXPopupMenu* FSortMenu = nullptr;
    FXButton* FSortDirection = nullptr;
    FXLinearDrawList* FCards = nullptr;
    TCoverLoader* FCoverLoader = nullptr;

    FXPopupMenu* FSingleMenu = nullptr;
    FXPopupMenu* FMultiMenu = nullptr;
    // Items by command, per menu (0 single, 1 several).
    std::map<TCardCommand, QAction*> FMenuActions[2];
    FXPopupMenu* FGroupsMenu[2] = {nullptr, nullptr};
    FXPopupMenu* FLibrariesMenu[2] = {nullptr, nullptr};
    QString FSortCaption = QStringLiteral("Sort");
};

} // namespace quillet
