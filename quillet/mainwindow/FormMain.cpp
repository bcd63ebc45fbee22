/*
 * Builds and drives the main window: a blurred sidebar with the library list and fixed action
 * buttons, and a stack that shows either a placeholder or a toolbar above a grid of cards. The
 * window owns a catalogue, a display built on it that decides which items are visible, filtered
 * and sorted, and commands built on both; the window's controls mirror the display's state. Cards
 * are painted on demand: each paint asks TCoverLoader for the covers it needs, and after every
 * pass Commit starts the reads, whose arrival repaints the grid. The constructor only builds
 * widgets; FormCreate must then run with the data folder before settings or catalogue data are
 * used.
 */
#include "FormMain.h"

#include "AppPictures.h"
#include "CardPainter.h"
#include "CoverLoader.h"
#include "PopupZoom.h"
#include "common/Paths.h"
#include "quillet/catalogue/CardLayout.h"
#include "quillet/catalogue/MainWindowSetup.h"
#include "quillet/catalogue/SidebarModel.h"
#include "quillet/catalogue/ToolbarLayout.h"
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXButton.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXScrollBox.h"
#include "uikit/FXSeparator.h"
#include "uikit/FXTitleBarPanel.h"
#include "uikit/QuickDialogs.h"

#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillet {

namespace {

// Sidebar width in pixels; the title strip above the sidebar is given the same width so that the
// two line up.
constexpr int SidebarWidth = 300;
constexpr int ToolbarHeight = 52;
// Toolbar buttons are square at this size and centred vertically, leaving (52 - 34) / 2 = 9 pixels
// above them.
constexpr int ToolbarButtonHeight = 34;
constexpr int ToolbarGap = 6;

QString Glyph(char16_t code) {
    return QString(QChar(code));
}

// The first-run question asked with the kit's Yes/No dialog.
class TQuickFirstRunQuestion final : public IFirstRunQuestion {
public:
    // Only an explicit Yes counts as agreement; any other dialog result answers no.
    bool Ask(const QString& title, const QString& text) override {
        return QuickQuestion(title, text) == mrYes;
    }
};

} // namespace

TFormMain::TFormMain(QWidget* parent)
    : FXForm(parent), FDisplay(FCatalogue), FCommands(FCatalogue, FDisplay) {
    setWindowTitle(TSidebarModel::Title());
    setObjectName(QStringLiteral("FormMain"));
    setProperty("HideTitleIcon", true);
    resize(1200, 760);
    setMinimumSize(760, 480);
    // Only widgets are created here; settings and catalogue data are loaded later, in FormCreate.
    BuildWindow();
}

// Delegates the widget building to the parent-only constructor, then loads from the data folder.
TFormMain::TFormMain(const QString& dataFolder, QWidget* parent) : TFormMain(parent) {
    FormCreate(dataFolder);
}

TFormMain::~TFormMain() = default;

double TFormMain::ScaleFactor() const {
    // 96 logical DPI counts as a factor of 1.0; at 144 DPI the factor is 1.5.
    return logicalDpiX() / 96.0;
}

void TFormMain::FormCreate(const QString& dataFolder) {
    // FAppSettings is set before anything that can fail, so any second call returns here, even
    // after a first call stopped at the exception below.
    if (FAppSettings)
        return;
    FCatalogue.SetDataFolder(dataFolder);
    FAppSettings = std::make_unique<TQuilletSettingsManager>(
        IncludeTrailingPathDelimiter(dataFolder) + TQuilletSettingsManager::FileName());
    // The theme and look settings are applied before the catalogue loads and before the first-run
    // question is asked.
    ThemeManager().SetDarkThemeMode(FAppSettings->Theme());
    ApplyLookSettings();

    FCatalogue.Load();
    try {
        TQuickFirstRunQuestion question;
        FCatalogue.OfferDefaultLibraries(question);
    } catch (const std::exception& error) {
        // The window opens without the rest of its set-up; the user is told why.
        ThemeManager().ShowException(QString::fromUtf8(error.what()));
        return;
    }

    BuildCardMenus();
    LibraryListUpdateControls();
    // The December picture stays hidden unless the setup rule accepts today's date.
    FDecemberPicture->setVisible(TMainWindowSetup::DecemberPictureVisible(QDate::currentDate()));
    FCards->SetNoItemsOutputText(TMainWindowSetup::EmptyViewText());
    // Passing true resets the search and sort controls and starts the cards at the top.
    DisplayUpdateControls(true);
    // Set only after every step above has run; the early return on an exception leaves it false.
    FFormCreated = true;
}

void TFormMain::ApplyLookSettings() {
    TQuilletSettingsManager& settings = *FAppSettings;
    const int zoom = settings.ZoomLevel();
    const bool landscape = settings.ZoomLandscape();
    // The card size changes only when the zoom or orientation differ from the default; otherwise
    // the designed size set in BuildContent stays.
    if (zoom != TCardLayout::ZoomDefault || landscape) {
        const QSize card = TCardLayout::StartupCardSize(zoom, landscape, ScaleFactor());
        FCards->SetItemWidth(card.width());
        FCards->SetItemHeight(card.height());
    }
    const bool smooth = settings.SmoothScrolling();
    FLibraryScroll->SetScrollAnimation(smooth);
    FCards->SetScrollAnimation(smooth);
    // Turning translucency off flattens both blurred panels and makes the system menus flat at the
    // same time.
    if (!settings.TranslucentEffects()) {
        FSidebar->SetVersion(FXBlurVersion::None);
        FTitleStrip->SetVersion(FXBlurVersion::None);
        ThemeManager().SetSystemMenuFlat(true);
    }
    ThemeManager().SetSystemMenuAnimation(FXAnimateSelection::Square);
    ThemeManager().SetSystemMenuEnableRadius(false);
}

// ---- window building ----

void TFormMain::BuildWindow() {
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    FSidebar = new FXBlurMaterial(this);
    FSidebar->setFixedWidth(SidebarWidth);
    BuildSidebar(FSidebar);
    root->addWidget(FSidebar);

    // The strip of the title bar above the sidebar wears the same material.
    FTitleStrip = new FXBlurMaterial(TitleBar() ? static_cast<QWidget*>(TitleBar()) : this);
    // The strip covers the title bar only above the sidebar; resizeEvent sets this geometry again.
    FTitleStrip->setGeometry(0, 0, SidebarWidth, TitleBarHeight());
    // Lowered behind the title bar's own children and made transparent to the mouse, so those
    // controls and window dragging keep working through it.
    FTitleStrip->lower();
    FTitleStrip->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    FStack = new QStackedWidget(this);
    root->addWidget(FStack, 1);

    FPlaceholder = new QWidget(FStack);
    auto* placeholderLayout = new QVBoxLayout(FPlaceholder);
    auto* placeholderText =
        new FXLabel(QStringLiteral("Open a library from the left sidebar to get started"));
    placeholderText->SetPixelSize(18);
    placeholderText->setAlignment(Qt::AlignCenter);
    placeholderText->setWordWrap(true);
    placeholderLayout->addWidget(placeholderText);
    FStack->addWidget(FPlaceholder);

    FContent = new QWidget(FStack);
    BuildContent(FContent);
    FStack->addWidget(FContent);
    // The placeholder stays in front until DisplayUpdateControls finds something to display.
    FStack->setCurrentWidget(FPlaceholder);

    // Dragging an empty part of these panels moves the window.
    DragWindowBy(FSidebar);
    DragWindowBy(FPlaceholder);
    DragWindowBy(FToolbar);
    // The pictures depend on the accent colour and the dark or light appearance, so they are drawn
    // once the widgets exist and again on every theme change.
    RefreshPictures();
    // The drawn pictures take the accent and the appearance.
    connect(this, &FXCustomForm::ThemeChanged, this, [this] { RefreshPictures(); });
}

void TFormMain::RefreshPictures() {
    const QColor accent = ToQColor(ThemeManager().AccentColor());
    setWindowIcon(TAppPictures::WindowIcon(accent));
    FAppIcon->setPixmap(TAppPictures::AppIcon(32, accent));
    FDecemberPicture->setPixmap(
        TAppPictures::DecemberPicture(32, accent, ThemeManager().DarkTheme()));
}

void TFormMain::BuildSidebar(QWidget* sidebar) {
    auto* layout = new QVBoxLayout(sidebar);
    layout->setContentsMargins(14, 6, 10, 12);
    layout->setSpacing(4);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    FAppIcon = new QLabel(sidebar);
    FAppIcon->setFixedSize(32, 32);
    titleRow->addWidget(FAppIcon);
    auto* title = new FXLabel(TSidebarModel::Title(), sidebar);
    title->SetPixelSize(22, QFont::DemiBold);
    titleRow->addWidget(title);
    FDecemberPicture = new QLabel(sidebar);
    FDecemberPicture->setFixedSize(32, 32);
    // Hidden until FormCreate checks the date.
    FDecemberPicture->setVisible(false);
    titleRow->addWidget(FDecemberPicture);
    titleRow->addStretch(1);
    layout->addLayout(titleRow);
    layout->addSpacing(6);
    layout->addWidget(new FXSeparator(Qt::Horizontal, sidebar));
    layout->addSpacing(6);

    auto* heading = new FXLabel(TSidebarModel::Heading(), sidebar);
    heading->SetPixelSize(14, QFont::DemiBold);
    layout->addWidget(heading);

    FLibraryScroll = new FXScrollBox(sidebar);
    FLibraryScroll->setWidgetResizable(true);
    FLibraryScroll->setFrameShape(QFrame::NoFrame);
    FLibraryScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FLibraryHost = new QWidget;
    FLibraryLayout = new QVBoxLayout(FLibraryHost);
    FLibraryLayout->setContentsMargins(0, 0, 0, 0);
    FLibraryLayout->setSpacing(0);
    FNoLibraries = new FXLabel(TSidebarModel::NoLibrariesText(), FLibraryHost);
    FNoLibraries->setWordWrap(true);
    FNoLibraries->setContentsMargins(12, 8, 4, 8);
    FLibraryLayout->addWidget(FNoLibraries);
    FLibraryLayout->addStretch(1);
    FLibraryScroll->setWidget(FLibraryHost);
    // The scroll area fills the widget it takes; the sidebar's material must show through.
    FLibraryHost->setAutoFillBackground(false);
    layout->addWidget(FLibraryScroll, 1);
    DragWindowBy(FLibraryHost);

    // Each bottom button stores its action as an int, which the click passes back to
    // RunSidebarButton for its switch.
    for (const TSidebarButton& entry : TSidebarModel::BottomButtons()) {
        if (entry.SeparatorBefore)
            layout->addWidget(new FXSeparator(Qt::Horizontal, sidebar));
        auto* button = new FXButton(entry.Caption, Glyph(entry.Glyph), sidebar);
        button->SetKind(FXButtonKind::Flat);
        button->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->setFixedHeight(40);
        button->setObjectName(entry.Caption);
        const int action = int(entry.Action);
        connect(button, &QAbstractButton::clicked, this,
                [this, action] { RunSidebarButton(action); });
        layout->addWidget(button);
    }
}

void TFormMain::BuildContent(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FToolbar = new QWidget(content);
    FToolbar->setFixedHeight(ToolbarHeight);
    // The toolbar's children are placed by hand rather than by a layout, so this filter
    // re-arranges them whenever the toolbar is resized.
    FToolbar->installEventFilter(this);
    layout->addWidget(FToolbar);

    FZoomButton = new FXGlyphButton(u'\uE71E', FToolbar);
    FZoomButton->setToolTip(TCardLayout::ZoomButtonHint());
    FZoomButton->SetKind(FXButtonKind::Flat);
    connect(FZoomButton, &QAbstractButton::clicked, this, [this] { OpenZoomPopup(); });

    FAddMedia = new FXButton(QStringLiteral("Add new media"), Glyph(u'\uE710'), FToolbar);
    FAddMedia->SetKind(FXButtonKind::Accent);
    connect(FAddMedia, &QAbstractButton::clicked, this, &TFormMain::AddNewMedia);

    FSearchArea = new QWidget(FToolbar);
    auto* searchLayout = new QHBoxLayout(FSearchArea);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(4);
    FSearchBox = new FXEdit(FSearchArea);
    FSearchBox->SetTextHint(QStringLiteral("Search"));
    searchLayout->addWidget(FSearchBox, 1);
    FSearchButton = new FXGlyphButton(u'\uE721', FSearchArea);
    FSearchButton->setToolTip(QStringLiteral("Search"));
    searchLayout->addWidget(FSearchButton);
    connect(FSearchBox, &QLineEdit::returnPressed, this, &TFormMain::SearchApply);
    connect(FSearchButton, &QAbstractButton::clicked, this, &TFormMain::SearchApply);

    FSortButton = new FXButton(QStringLiteral("Sort"), Glyph(u'\uE8CB'), FToolbar);
    FSortMenu = new FXPopupMenu(this);
    // The menu is rebuilt every time it opens, so its entries and checked item follow the current
    // display.
    FSortButton->SetDropDownMenu(FSortMenu);
    connect(FSortButton, &FXButton::DropDownOpening, this, &TFormMain::SortMenuRebuild);

    FSortDirection = new FXButton(QString(), Glyph(u'\uE74A'), FToolbar);
    FSortDirection->SetToggle(true);
    FSortDirection->SetCheckedGlyph(Glyph(u'\uE74B'));
    FSortDirection->setToolTip(QStringLiteral("Sort direction"));
    connect(FSortDirection, &QAbstractButton::clicked, this,
            [this](bool checked) { SortDirectionChanged(checked); });

    FCards = new FXLinearDrawList(content);
    FCards->SetItemWidth(TCardLayout::DesignedWidth);
    FCards->SetItemHeight(TCardLayout::DesignedHeight);
    FCards->SetMultiSelect(true);
    FCards->SetCanDeselect(true);
    FCards->SetJustifyContent(FXContentJustify::Stretch);
    FCards->SetSpacingRow(10);
    FCards->SetSpacingColumn(10);
    // A fixed-width system font, preferring Consolas where it is installed and falling back to the
    // system font's own family.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies({QStringLiteral("Consolas"), mono.family()});
    FCards->setFont(mono);
    auto* cardsFrame = new QHBoxLayout;
    cardsFrame->setContentsMargins(12, 0, 0, 0);
    cardsFrame->addWidget(FCards);
    layout->addLayout(cardsFrame, 1);

    FCoverLoader = new TCoverLoader(FCatalogue, this);
    // Each delivery of covers only schedules a repaint; the next paint then finds the covers in
    // the cache.
    connect(FCoverLoader, &TCoverLoader::CoversArrived, FCards, qOverload<>(&QWidget::update));
    connect(FCards, &FXDrawList::OnDrawItem, this,
            [this](FXDrawList*, int index, QRect rect, QPainter* canvas) {
                PaintCard(index, rect, canvas);
            });
    // After each paint pass, the covers asked for during that pass become the new read queue.
    connect(FCards, &FXDrawList::OnAfterDrawItems, this, &TFormMain::CardsPainted);
    connect(FCards, &FXDrawList::OnItemDoubleClick, this,
            [this] { CardDoubleClick(QGuiApplication::keyboardModifiers()); });
    connect(FCards, &FXDrawList::OnKeyDown, this, [this](QKeyEvent* event) {
        if (event->key() == Qt::Key_Delete)
            DeleteSelected();
    });
    connect(FCards, &FXDrawList::OnMouseUp, this, [this](QMouseEvent* event) {
        CardMouseUp(event->button(), event->globalPosition().toPoint());
    });
}

// ---- the display ----

void TFormMain::DisplayItems(const QString& uuid, TDisplayListType type, bool persistQuery) {
    // When persistQuery is false, DisplayUpdateControls also resets the search and sort controls.
    FDisplay.DisplayItems(uuid, type, persistQuery, FAppSettings->DefaultSort());
    DisplayUpdateControls(!persistQuery);
}

void TFormMain::DisplayNothing() {
    DisplayItems(QString(), TDisplayListType::None, false);
}

void TFormMain::DisplayReload() {
    SetWindowUpdateLocked(true);
    FDisplay.DisplayReload();
    DisplayUpdateControls(false);
    SetWindowUpdateLocked(false);
}

void TFormMain::DisplayRedraw() {
    FCards->update();
}

void TFormMain::DisplayUpdateControls(bool resetQueryControls) {
    // The cache was emptied with the list; reads under way belong to the old view.
    CoverCacheDropped();
    // The grid is emptied first; DisplayCreateVisibleList sets the real count at the end, and only
    // when something is shown.
    FCards->SetItemCount(0);
    const bool shown = FDisplay.IsDisplaying();
    FStack->setCurrentWidget(shown ? FContent : FPlaceholder);
    // Only the button of the library on show, and only in a library view, keeps the accent pill.
    for (FXButton* button : LibraryButtons())
        button->SetAccentPill(FDisplay.DisplayType() == TDisplayListType::LibraryList &&
                              button->property("LibraryUUID").toString() == FDisplay.DisplayUUID());
    // With nothing to show, the toolbar and cards stay as they are behind the placeholder.
    if (!shown)
        return;
    if (resetQueryControls) {
        FSearchBox->clear();
        FSearchButton->SetShowChecked(false);
        SortControlsUpdate();
    }
    FAddMedia->setVisible(FDisplay.CanAddMedia());
    // Add media may have just been shown or hidden, which moves the search box.
    ToolbarArrange();
    // A newly opened view starts at the top; a reload after a command stays where it was.
    if (resetQueryControls)
        FCards->ResetView();
    DisplayCreateVisibleList();
}

void TFormMain::DisplayCreateVisibleList() {
    // Takes the update lock only if no caller already holds it, and releases only what it took, so
    // calls from inside locked sections do not unlock early.
    const bool locked = WindowUpdateLocked();
    if (!locked)
        SetWindowUpdateLocked(true);
    FCards->SetItemCount(FDisplay.ItemCount());
    FCards->update();
    if (!locked)
        SetWindowUpdateLocked(false);
}

void TFormMain::SearchApply() {
    const QString text = FSearchBox->text();
    // The search button looks checked while a non-empty filter is in effect.
    FSearchButton->SetShowChecked(!text.isEmpty());
    SetWindowUpdateLocked(true);
    FDisplay.SetFilter(text);
    DisplayCreateVisibleList();
    SetWindowUpdateLocked(false);
}

void TFormMain::SortControlsUpdate() {
    const bool sorted = !FDisplay.DisplayQuerySort().isEmpty();
    // Opening a library names the sort alone; a choice from the menu reads "By: ...".
    FSortCaption = sorted ? FDisplay.DisplayQuerySort() : QStringLiteral("Sort");
    FSortButton->SetShowChecked(sorted);
    FSortDirection->SetShowChecked(sorted);
    {
        // Blocks the button's signals while it is set from the display, so the change is not
        // passed back to the display.
        const QSignalBlocker block(FSortDirection);
        FSortDirection->setChecked(FDisplay.DisplayQuerySortDescending());
    }
    ToolbarLayoutUpdate();
}

void TFormMain::SortMenuRebuild() {
    FSortMenu->clear();
    for (const TSortMenuItem& item : FDisplay.SortMenu()) {
        if (item.SeparatorBefore)
            FSortMenu->addSeparator();
        QAction* action = FSortMenu->AddRadioItem(item.Caption, item.Checked);
        action->setData(item.Hint);
        const QString hint = item.Hint;
        connect(action, &QAction::triggered, this, [this, hint] { SortChoose(hint); });
    }
}

void TFormMain::SortChoose(const QString& hint) {
    SetWindowUpdateLocked(true);
    FDisplay.ChooseSort(hint);
    // After a menu choice, the caption comes from the display's SortCaption, unlike the plain sort
    // name set in SortControlsUpdate.
    FSortCaption = FDisplay.SortCaption();
    const bool sorted = !FDisplay.DisplayQuerySort().isEmpty();
    FSortButton->SetShowChecked(sorted);
    FSortDirection->SetShowChecked(sorted);
    ToolbarLayoutUpdate();
    DisplayCreateVisibleList();
    SetWindowUpdateLocked(false);
}

void TFormMain::SortDirectionChanged(bool descending) {
    FDisplay.SetSortDescending(descending);
    // The direction is always stored, but the list is rebuilt only while a sort is active.
    if (!FDisplay.DisplayQuerySort().isEmpty())
        DisplayCreateVisibleList();
}

// ---- toolbar ----

void TFormMain::resizeEvent(QResizeEvent* event) {
    FXForm::resizeEvent(event);
    ToolbarLayoutUpdate();
    // The strip may not exist yet, and its height follows TitleBarHeight, which is read again
    // here.
    if (FTitleStrip)
        FTitleStrip->setGeometry(0, 0, SidebarWidth, TitleBarHeight());
}

void TFormMain::ToolbarLayoutUpdate() {
    // Returns early when called before BuildContent has created the toolbar.
    if (!FToolbar)
        return;
    const double scale = ScaleFactor();
    // The widths of the search box and the sort button, and whether the sort caption fits, come
    // from the window width and the DPI scale.
    const TToolbarLayout widths = TToolbarLayout::ForWindowWidth(width(), scale);
    FSearchArea->setFixedWidth(widths.SearchWidth);
    FSortButton->setFixedWidth(widths.SortWidth);
    // When the caption does not fit, the sort button shows only its glyph.
    FSortButton->setText(widths.SortCaptionShown ? FSortCaption : QString());
    ToolbarArrange();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FToolbar && event->type() == QEvent::Resize)
        ToolbarArrange();
    return FXForm::eventFilter(watched, event);
}

void TFormMain::ToolbarArrange() {
    const int h = ToolbarButtonHeight;
    const int top = (FToolbar->height() - h) / 2;
    int x = 12;
    FZoomButton->setGeometry(x, top, h, h);
    x += h + ToolbarGap;
    // isVisibleTo checks the button's own visibility against the toolbar, so it gives the right
    // answer even before the window is shown.
    if (FAddMedia->isVisibleTo(FToolbar)) {
        const int addWidth = FAddMedia->sizeHint().width() + 8;
        FAddMedia->setGeometry(x, top, addWidth, h);
        x += addWidth + ToolbarGap;
    }
    // x now marks the end of the left group: with Add hidden it is 12 + 34 + 6 = 52.
    const int zoomAddWidth = x;
    const int sortWidth = FSortButton->width();
    const int directionWidth = h;
    const int right = FToolbar->width() - 12;
    // The sort direction button sits at the right margin and the sort button just left of it; on a
    // 900-pixel toolbar the direction button starts at 888 - 34 = 854.
    FSortDirection->setGeometry(right - directionWidth, top, directionWidth, h);
    FSortButton->setGeometry(right - directionWidth - ToolbarGap - sortWidth, top, sortWidth, h);
    const int searchWidth = FSearchArea->width();
    const int margin = TToolbarLayout::SearchLeftMargin(FToolbar->width(), searchWidth,
                                                        zoomAddWidth, sortWidth + directionWidth);
    // A negative margin from TToolbarLayout is clamped, so the search box never starts inside the
    // left group.
    FSearchArea->setGeometry(std::max(zoomAddWidth, zoomAddWidth + margin), top, searchWidth, h);
}

// ---- sidebar ----

std::vector<FXButton*> TFormMain::LibraryButtons() const {
    std::vector<FXButton*> buttons;
    // Only FXButton children count, so the empty-catalogue label and the stretch are skipped.
    for (int i = 0; i < FLibraryLayout->count(); ++i)
        if (auto* button = qobject_cast<FXButton*>(FLibraryLayout->itemAt(i)->widget()))
            buttons.push_back(button);
    return buttons;
}

QWidget* TFormMain::SidebarPanel() const {
    return FSidebar;
}

QWidget* TFormMain::TitleStripPanel() const {
    return FTitleStrip;
}

void TFormMain::LibraryListUpdateControls() {
    SetWindowUpdateLocked(true);
    FNoLibraries->setVisible(TSidebarModel::NoLibrariesTextVisible(FCatalogue));
    for (FXButton* button : LibraryButtons()) {
        // Old buttons are removed from the layout and deleted before the new list is built, so
        // none are left over.
        FLibraryLayout->removeWidget(button);
        delete button;
    }
    int position = 1; // after the text for an empty catalogue
    for (const TLibraryButton& entry : TSidebarModel::LibraryButtons(FCatalogue, FDisplay)) {
        auto* button = new FXButton(entry.Caption, entry.Glyph, FLibraryHost);
        button->SetKind(FXButtonKind::Flat);
        button->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        button->setFixedHeight(TSidebarModel::LibraryButtonHeight);
        button->setProperty("LibraryUUID", entry.Hint);
        button->SetAccentPill(entry.AccentPill);
        const QString id = entry.Hint;
        connect(button, &QAbstractButton::clicked, this, [this, id] { LibraryButtonClicked(id); });
        FLibraryLayout->insertWidget(position++, button);
    }
    FLibraryLayout->setContentsMargins(TSidebarModel::LibraryButtonMarginLeft - 12, 0,
                                       TSidebarModel::LibraryButtonMarginRight, 0);
    // Spacing is the sum of the top and bottom margins, so neighbouring buttons are separated by
    // both.
    FLibraryLayout->setSpacing(TSidebarModel::LibraryButtonMarginTop +
                               TSidebarModel::LibraryButtonMarginBottom);
    SetWindowUpdateLocked(false);
}

void TFormMain::LibraryButtonClicked(const QString& libraryUUID) {
    SetWindowUpdateLocked(true);
    // The model decides whether the click opens the library or shows nothing; the update lock
    // hides the intermediate states.
    const TLibraryButtonClick click = TSidebarModel::LibraryButtonClicked(libraryUUID, FDisplay);
    if (click.ShowNothing)
        DisplayNothing();
    else
        DisplayItems(click.LibraryUUID, TDisplayListType::LibraryList, false);
    SetWindowUpdateLocked(false);
}

void TFormMain::RunSidebarButton(int action) {
    switch (TSidebarAction(action)) {
    case TSidebarAction::ManageRelatedGroups:
        OpenManageGroups();
        break;
    case TSidebarAction::ManageLibraries:
        // The sidebar and the display are refreshed only when the dialog reports a change.
        if (OpenManageLibraries()) {
            LibraryListUpdateControls();
            DisplayReload();
        }
        break;
    case TSidebarAction::Configurations:
        OpenSettings();
        break;
    case TSidebarAction::HelpSupport:
        OpenHelp();
        break;
    }
}

// ---- cards ----

void TFormMain::PaintCard(int index, const QRect& rect, QPainter* canvas) {
    // The list may paint an index that the display no longer holds; such calls draw nothing.
    if (index < 0 || index >= FDisplay.ItemCount())
        return;
    const TDisplayItem& item = FDisplay.VisibleItem(index);
    TCardContent content;
    content.Selected = FCards->ItemSelected(index);
    content.Hovered = index == FCards->ItemIndexHover();
    // Entries without media are drawn as invalid, with their own title and glyph and no cover
    // request.
    if (item.Media) {
        content.Title = item.Media->Name();
        content.Glyph = TCardLayout::PlaceholderGlyph;
        // Measured as if unselected, so selecting a card does not change the size asked of the
        // loader.
        const QRect coverRect = TCardLayout::CoverRect(rect, false);
        const qreal ratio = FCards->devicePixelRatioF();
        // Converted to physical pixels: a 150x200 cover at ratio 1.5 asks for 225x300.
        const QSize pixels(qCeil(coverRect.width() * ratio), qCeil(coverRect.height() * ratio));
        // On a miss content.Cover stays null, so the placeholder glyph is drawn, and the read
        // waits for Commit after this pass.
        FCoverLoader->Cover(item.UUID, item.LibraryUUID, item.Media->FileCover(), pixels,
                            content.Cover);
    } else {
        content.Title = TCardLayout::InvalidEntryTitle();
        content.Glyph = TCardLayout::InvalidEntryGlyph;
    }
    const FXCompleteColorSet& system = ThemeManager().SystemColor();
    const TCardColors colors{ToQColor(system.BackGround()), ToQColor(system.ForeGround()),
                             ToQColor(ThemeManager().AccentColor())};
    TCardPainter::Paint(*canvas, rect, content, colors, ThemeManager().FormQFont());
}

void TFormMain::CardsPainted() {
    // Enough room for three screens of cards, and never fewer than the default.
    FCoverLoader->SetCacheLimit(std::max(2000, 3 * int(FCards->VisibleList().size())));
    // Replaces the loader's queue with this pass's requests, so cards scrolled away are no longer
    // read.
    FCoverLoader->Commit();
}

void TFormMain::CoverCacheDropped() {
    FCoverLoader->Reset();
}

void TFormMain::CardDoubleClick(Qt::KeyboardModifiers modifiers) {
    // Double-clicks with Ctrl or Shift held are ignored here and do not open the editor.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))
        return;
    ViewEdit();
}

void TFormMain::CardMouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    // The card menu opens only on a right-button release with at least one card selected.
    if (button != Qt::RightButton || FCards->SelectedItemCount() == 0)
        return;
    ShowCardMenu(globalPos);
}

TPopupZoom* TFormMain::OpenZoomPopup() {
    auto* popup = new TPopupZoom(FCards, *FAppSettings, this);
    // Opens just below the zoom button, aligned with its left edge.
    popup->ShowAtControl(FZoomButton, 0, FZoomButton->height());
    return popup;
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Closing is always allowed; every change was saved when it was made.
    event->accept();
    FXForm::closeEvent(event);
}

std::function<void(const QUrl&)>& TFormMain::UrlOpener() {
    // A single opener created on first use and returned by reference, so a caller can replace how
    // links are opened.
    static std::function<void(const QUrl&)> opener = [](const QUrl& url) {
        QDesktopServices::openUrl(url);
    };
    return opener;
}

} // namespace quillet
