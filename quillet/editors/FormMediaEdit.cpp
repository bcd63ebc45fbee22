/*
 * Loads one media entry of one library into the media editor dialog and writes it back. The dialog
 * has a cover column, four fixed field tiles, a flowing grid of property tiles and a linked-files
 * list. Callers set Media and MediaLibrary before ShowModal, which reloads from them each time and
 * returns mrNone without both. Property values live in tiles_, mirrored by name in tileWidgets_,
 * and links live in files_. Each edit sets flags in Changes, which Done, or a confirmed close,
 * hands to Changes.Apply. File dialogs and opening links go through the shared Shell. The online
 * year lookup reports through yearState_, which Expire disconnects.
 */
#include "FormMediaEdit.h"

#include "DialogFilter.h"
#include "EditorSettings.h"
#include "FileCatcher.h"
#include "FormPickCover.h"
#include "common/Exception.h"
#include "quillet/catalogue/ItemLibrary.h"
#include "quillet/catalogue/ItemMedia.h"
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXButton.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXKitControl.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXNumberEdit.h"
#include "uikit/FXRatingControl.h"
#include "uikit/FXScrollBox.h"
#include "uikit/FXScrollText.h"
#include "uikit/QuickDialogs.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace quillet {

namespace {

// One grid cell is the tile plus a margin on each side: 300 by 95 px, so adjacent tiles are 10 px
// apart.
constexpr int kTileWidth = 290;
constexpr int kTileHeight = 85;
constexpr int kTileMargin = 5;

QString Glyph(char16_t code) {
    return QString(QChar(code));
}

// Lines are broken with \r, like the other messages built in this file.
QString ImageErrorText(const QString& info) {
    return QStringLiteral("The image could not be loaded.\r\rAdditional info:\r") + info;
}

// A rounded surface in the theme's content colour, the look of every tile of the editor.
class TTileFrame : public QWidget, public FXKitControl {
public:
    // FXKitControl supplies the theme colours that Colors() returns.
    explicit TTileFrame(QWidget* parent = nullptr) : QWidget(parent), FXKitControl(this) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FXControlColors colors = Colors();
        p.setPen(colors.Border);
        p.setBrush(colors.Interior);
        // Moving the rectangle in by half a pixel keeps the antialiased 1 px border on pixel
        // centres, so it is not cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// One glyph of the icon font, for the template of the linked-files rows.
class TGlyphView : public QWidget, public FXKitControl {
public:
    explicit TGlyphView(QWidget* parent = nullptr) : QWidget(parent), FXKitControl(this) {}
    // The files list's draw hook calls this for every row it paints, so a repaint is queued only
    // when the glyph actually changes.
    void SetGlyph(char16_t glyph) {
        if (glyph_ != glyph) {
            glyph_ = glyph;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const FXControlColors colors = Colors();
        // The glyph is drawn at 60% of the view's height, for example 24 px in the 40 px view the
        // files list gives it.
        FXGlyphs::Draw(p, QRectF(rect()), Glyph(glyph_), colors.Foreground, colors.IconFont,
                       height() * 0.6);
    }

private:
    char16_t glyph_ = 0xE8A5;
};

// A tile of the middle column: a caption over one control.
QWidget* FieldTile(const QString& caption, QWidget* content, QWidget* extra = nullptr) {
    // The tile is returned without a parent and the caller's layout adopts it. The content
    // stretches to fill the row, and the optional extra keeps its own width.
    auto* tile = new TTileFrame;
    tile->setFixedSize(kTileWidth, kTileHeight);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->setSpacing(4);
    auto* label = new FXLabel(caption);
    label->SetPixelSize(13, QFont::DemiBold);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(content, 1);
    if (extra)
        row->addWidget(extra);
    layout->addLayout(row);
    return tile;
}

} // namespace

// The cover picture: the picture fitted into the frame, or "No cover art." when there is none.
class TMediaCoverView : public QWidget, public FXKitControl {
public:
    explicit TMediaCoverView(QWidget* parent = nullptr) : QWidget(parent), FXKitControl(this) {
        setFixedSize(190, 240);
    }
    void SetImage(const QImage& image) {
        image_ = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const FXControlColors colors = Colors();
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(frame, colors.Interior);
        p.setPen(colors.DisabledForeground);
        // The placeholder text is painted first and any picture over it. With no picture, painting
        // stops after the text.
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("No cover art."));
        if (image_.isNull())
            return;
        // Clipping to the rounded frame makes the picture's corners follow the frame.
        p.setClipPath(frame);
        // A 400x300 picture fits the 190x240 frame as 190x142 and is drawn at y 49, centred
        // vertically.
        const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        p.drawImage(target, image_);
    }

private:
    QImage image_;
};

// A property tile: the name as its caption and an edit for the value; an extra property of the
// entry also has a delete button. Its hint is the property name.
class TMediaPropertyTile : public TTileFrame {
public:
    // A property from the library's header gets only an edit. Any other property also gets a
    // delete button and a hint. CreateTileWidget wires both controls.
    TMediaPropertyTile(const QString& name, bool headerDefined, const QString& value,
                       QWidget* parent)
        : TTileFrame(parent), name_(name) {
        setFixedSize(kTileWidth, kTileHeight);
        setToolTip(name);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 8, 10, 10);
        layout->setSpacing(4);
        auto* caption = new FXLabel(name);
        caption->SetPixelSize(13, QFont::DemiBold);
        layout->addWidget(caption);
        auto* row = new QHBoxLayout;
        row->setSpacing(3);
        edit_ = new FXEdit;
        edit_->setText(value);
        row->addWidget(edit_, 1);
        if (!headerDefined) {
            edit_->SetTextHint(QStringLiteral("[leave empty to delete]"));
            delete_ = new FXButton(QString(), Glyph(0xE74D));
            delete_->setFixedWidth(60);
            delete_->setToolTip(QStringLiteral("Delete property"));
            row->addWidget(delete_);
        }
        layout->addLayout(row);
    }

    const QString& Name() const { return name_; }
    FXEdit* Edit() const { return edit_; }
    FXButton* DeleteButton() const { return delete_; }

private:
    // The property name is the key for this tile in both tiles_ and tileWidgets_.
    QString name_;
    FXEdit* edit_ = nullptr;
    // Stays null for a header-defined property. CreateTileWidget and TileDeleteButton test for
    // that.
    FXButton* delete_ = nullptr;
};

// These are the Qt desktop versions of the four operations. Each dialog returns an empty result
// when the user cancels, and the callers test for that.
TMediaEditShell TMediaEditShell::Desktop() {
    TMediaEditShell shell;
    shell.OpenPicture = [](QWidget* parent, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                            TDialogFilter::ToQt(filter));
    };
    shell.OpenFiles = [](QWidget* parent) { return QFileDialog::getOpenFileNames(parent); };
    shell.PickFolder = [](QWidget* parent) { return QFileDialog::getExistingDirectory(parent); };
    // A local path is opened as a file URL, and any other text is parsed as a URL.
    shell.OpenItem = [](const QString& text) {
        QDesktopServices::openUrl(TMediaFileList::IsLocalPath(text) ? QUrl::fromLocalFile(text)
                                                                    : QUrl(text));
    };
    return shell;
}

// A function-local static built on first use and shared by every editor, so assigning one of its
// members changes how all editors open dialogs and links.
TMediaEditShell& TFormMediaEdit::Shell() {
    static TMediaEditShell shell = TMediaEditShell::Desktop();
    return shell;
}

// Pairs of description and pattern separated by '|'; OpenPicture converts this form with
// TDialogFilter::ToQt.
QString TFormMediaEdit::DialogFilter() {
    return QStringLiteral("All (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|*.gif;*.jpg;*.jpeg;*.png;*.bmp|"
                          "GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|"
                          "JPEG Image File (*.jpeg)|*.jpeg|"
                          "Portable Network Graphics (*.png)|*.png|Bitmaps (*.bmp)|*.bmp");
}

TFormMediaEdit::TFormMediaEdit(QWidget* owner)
    : FXDialogForm(owner), yearState_(std::make_shared<TYearLookup::TState>()) {
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Media Editor"));
    SetCaptionButtons(int(FXCaptionButton::Close));
    resize(1184, 592);
    setMinimumWidth(1000);
    // Minimum and maximum height are both 592, so only the width can change. This fixes how many
    // tiles fit in each column of the property grid.
    setMinimumHeight(592);
    setMaximumHeight(592);
    setAcceptDrops(true);
    // BuildWindow must come first, because the settings and theme calls below use the panels, the
    // scroll areas and tileHost_ that it creates.
    BuildWindow();

    ApplySettings();

    OnThemeChange = [this](FXCustomForm*, FXThemeType, bool, FXColor) { ApplyThemeColors(); };
    ApplyThemeColors();

    // The callback captures this and writes to yearEdit_. Expire clears it again.
    yearState_->OnYear = [this](int year) { yearEdit_->SetValue(year); };
}

TFormMediaEdit::~TFormMediaEdit() {
    // Clearing the callback here means a result that arrives after destruction has no callback
    // left that points into this dialog.
    Expire();
}

// Called from both the destructor and closeEvent. Repeating it only sets the same values again.
void TFormMediaEdit::Expire() {
    yearState_->ThreadExpired = true;
    yearState_->OnYear = nullptr;
}

// Settings are read again on every call. When translucency is off, each panel's blur is set to
// None.
void TFormMediaEdit::ApplySettings() {
    const TEditorSettings settings = TEditorSettings::Read();
    propertyArea_->SetScrollAnimation(settings.SmoothScrolling);
    filesList_->SetScrollAnimation(settings.SmoothScrolling);
    for (FXBlurMaterial* panel : std::as_const(panels_))
        panel->SetVersion(settings.TranslucentEffects ? FXBlurVersion::WallpaperBlurred
                                                      : FXBlurVersion::None);
}

// The stacked views are added in a fixed order: index 0 is the properties grid and index 1 is the
// files list. The toggle lambda and ShowLinkedFiles depend on that order.
void TFormMediaEdit::BuildWindow() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new FXBlurMaterial;
    // panels_ collects all three blur panels (header, cover column and bottom bar) so
    // ApplySettings and TranslucentPanels can treat them together.
    panels_ << header;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(20, 6, 20, 10);
    headerLayout->setSpacing(2);
    auto* title = new FXLabel(QStringLiteral("Media Editor"));
    title->SetPixelSize(24, QFont::DemiBold);
    auto* subtitle = new FXLabel(QStringLiteral("Edit this media's information here"));
    subtitle->SetPixelSize(14);
    headerLayout->addWidget(title);
    headerLayout->addWidget(subtitle);
    DragWindowBy(header);
    root->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(BuildCoverColumn());
    body->addWidget(BuildFieldColumn());

    views_ = new QStackedWidget;
    views_->addWidget(BuildPropertiesView());
    views_->addWidget(BuildFilesView());
    body->addWidget(views_, 1);
    root->addLayout(body, 1);

    auto* bottom = new FXBlurMaterial;
    panels_ << bottom;
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(20, 10, 20, 10);
    bottomLayout->setSpacing(10);
    viewToggle_ = new FXButton(QStringLiteral("View linked files"), Glyph(0xE8E5));
    viewToggle_->SetToggle(true);
    viewToggle_->SetCheckedText(QStringLiteral("View metadata"));
    viewToggle_->setMinimumSize(170, 35);
    // Checking the toggle shows the files view and unchecking it shows the metadata again.
    connect(viewToggle_, &QAbstractButton::toggled, this,
            [this](bool on) { views_->setCurrentIndex(on ? 1 : 0); });
    bottomLayout->addWidget(viewToggle_);
    bottomLayout->addStretch(1);
    cancel_ = new FXButton(QStringLiteral("Cancel"), Glyph(0xE711));
    cancel_->SetKind(FXButtonKind::Flat);
    cancel_->setMinimumSize(110, 35);
    // Cancel only sets the result. Nothing in Changes is written here.
    connect(cancel_, &QAbstractButton::clicked, this, [this] { SetModalResult(mrCancel); });
    done_ = new FXButton(QStringLiteral("Done"), Glyph(0xE73E));
    done_->SetKind(FXButtonKind::Accent);
    done_->setMinimumSize(110, 35);
    connect(done_, &QAbstractButton::clicked, this, &TFormMediaEdit::Done);
    bottomLayout->addWidget(cancel_);
    bottomLayout->addWidget(done_);
    DragWindowBy(bottom);
    root->addWidget(bottom);
}

QWidget* TFormMediaEdit::BuildCoverColumn() {
    auto* column = new FXBlurMaterial;
    panels_ << column;
    // 230 is the 190 px cover plus the 20 px margin on each side.
    column->setFixedWidth(230);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(8);
    coverView_ = new TMediaCoverView;
    layout->addWidget(coverView_, 0, Qt::AlignHCenter);

    auto* browse = new FXButton(QStringLiteral("Browse..."), Glyph(0xE7C5));
    browse->setMinimumHeight(35);
    connect(browse, &QAbstractButton::clicked, this, &TFormMediaEdit::BrowseCover);
    removeCover_ = new FXGlyphButton(0xECC9);
    removeCover_->setToolTip(QStringLiteral("Remove cover art"));
    removeCover_->setFixedSize(40, 35);
    // Disabled until SetCover receives a non-empty cover.
    removeCover_->setEnabled(false);
    connect(removeCover_, &QAbstractButton::clicked, this, &TFormMediaEdit::RemoveCover);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(browse, 1);
    first->addWidget(removeCover_);
    layout->addLayout(first);

    auto* search = new FXButton(QStringLiteral("Search..."), Glyph(0xF6FA));
    search->setMinimumHeight(35);
    connect(search, &QAbstractButton::clicked, this, &TFormMediaEdit::SearchCover);
    auto* paste = new FXGlyphButton(0xE77F);
    paste->setToolTip(QStringLiteral("Paste from clipboard"));
    paste->setFixedSize(40, 35);
    connect(paste, &QAbstractButton::clicked, this, &TFormMediaEdit::PasteCover);
    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    second->addWidget(search, 1);
    second->addWidget(paste);
    layout->addLayout(second);
    layout->addStretch(1);
    DragWindowBy(column);
    return column;
}

QWidget* TFormMediaEdit::BuildFieldColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    // Top margin and spacing are 10 px, the same gap the property grid leaves between its cells.
    layout->setContentsMargins(10, 2 * kTileMargin, 5, 10);
    layout->setSpacing(2 * kTileMargin);

    titleEdit_ = new FXEdit;
    genreEdit_ = new FXEdit;
    yearEdit_ = new FXNumberEdit;
    // The range matches the 16-bit cast that ApplyChanges applies to the year.
    yearEdit_->SetRange(0, 65535);
    auto* yearSearch = new FXGlyphButton(0xF6FA);
    yearSearch->setToolTip(QStringLiteral("Search the web"));
    yearSearch->setFixedSize(40, 32);
    connect(yearSearch, &QAbstractButton::clicked, this, &TFormMediaEdit::SearchYear);
    rating_ = new FXRatingControl;
    rating_->SetClearable(true);

    layout->addWidget(FieldTile(QStringLiteral("Title"), titleEdit_));
    layout->addWidget(FieldTile(QStringLiteral("Genre"), genreEdit_));
    layout->addWidget(FieldTile(QStringLiteral("Year"), yearEdit_, yearSearch));
    layout->addWidget(FieldTile(QStringLiteral("Your Rating"), rating_));
    layout->addStretch(1);

    // The cast lets yearEdit_ join the list as an FXEdit. While loading_ is set, these edits do
    // not count as changes.
    for (FXEdit* edit : {titleEdit_, genreEdit_, static_cast<FXEdit*>(yearEdit_)})
        connect(edit, &QLineEdit::textChanged, this, &TFormMediaEdit::OnChangesMade);
    // ratingEdited_ is set only for a change outside LoadMedia, so ApplyChanges can tell a user
    // edit from the value loaded from the entry.
    connect(rating_, &FXRatingControl::RatingChanged, this, [this] {
        if (!loading_)
            ratingEdited_ = true;
        OnChangesMade();
    });
    return column;
}

QWidget* TFormMediaEdit::BuildPropertiesView() {
    // The grid grows sideways, so there is no vertical scrollbar, and LayoutTiles sizes tileHost_
    // itself instead of the scroll box.
    propertyArea_ = new FXScrollBox;
    propertyArea_->setFrameShape(QFrame::NoFrame);
    propertyArea_->setWidgetResizable(false);
    propertyArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tileHost_ = new QWidget;
    tileHost_->setAutoFillBackground(true);
    propertyArea_->setWidget(tileHost_);
    // The filter on the viewport lets eventFilter reflow the tiles whenever the area is resized.
    propertyArea_->viewport()->installEventFilter(this);

    // The "Add new..." tile always takes the first cell of the grid.
    addTile_ = new TTileFrame(tileHost_);
    addTile_->setFixedSize(kTileWidth, kTileHeight);
    auto* addLayout = new QVBoxLayout(addTile_);
    addLayout->setContentsMargins(10, 10, 10, 10);
    addProperty_ = new FXButton(QStringLiteral("Add new..."), Glyph(0xE710));
    addProperty_->SetKind(FXButtonKind::Flat);
    addProperty_->setMinimumHeight(60);
    addLayout->addWidget(addProperty_);
    connect(addProperty_, &QAbstractButton::clicked, this, &TFormMediaEdit::AddNewProperty);
    return propertyArea_;
}

QWidget* TFormMediaEdit::BuildFilesView() {
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(10, 10, 20, 10);
    layout->setSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Each entry pairs a button caption with the slot it triggers, and all three buttons share one
    // glyph.
    const std::pair<const char*, void (TFormMediaEdit::*)()> commands[] = {
        {"Add file...", &TFormMediaEdit::AddFiles},
        {"Add URI...", &TFormMediaEdit::AddURI},
        {"Add folder...", &TFormMediaEdit::AddFolder}};
    for (const auto& [caption, command] : commands) {
        auto* button = new FXButton(QString::fromLatin1(caption), Glyph(0xE710));
        button->setMinimumSize(130, 35);
        connect(button, &QAbstractButton::clicked, this, command);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    filesList_ = new FXLinearControlList;
    filesList_->SetFullLine(true);
    filesList_->SetItemHeight(70);
    filesList_->SetSpacingRow(4);
    filesList_->SetCanDeselect(true);
    filesList_->SetEnableControlInteraction(true);
    filesList_->SetNoItemsOutputText(QStringLiteral("\U0001F517 No linked files."));

    auto* glyph = new TGlyphView;
    auto* name = new FXLabel;
    name->SetPixelSize(14);
    auto* open = new FXButton(QStringLiteral("Open"), Glyph(0xE8A7));
    open->SetKind(FXButtonKind::Link);
    auto* remove = new FXGlyphButton(0xE74D);
    remove->setToolTip(QStringLiteral("Delete"));
    for (QWidget* control : {static_cast<QWidget*>(glyph), static_cast<QWidget*>(name),
                             static_cast<QWidget*>(open), static_cast<QWidget*>(remove)})
        filesList_->AddControlToItem(control);
    // One set of template controls is moved and refilled for each row being drawn. At width 600,
    // Open sits at x 450, Delete at x 548, and the name is 370 px wide starting at x 70. An index
    // outside files_ leaves the template untouched.
    connect(filesList_, &FXDrawList::OnBeforeDrawItem, this,
            [this, glyph, name, open, remove](FXDrawList*, int index, QRect rect, QPainter*) {
                if (index < 0 || index >= files_.Count())
                    return;
                const QString& text = files_.Files().at(index);
                const int w = rect.width();
                glyph->setGeometry(16, 15, 40, 40);
                open->setGeometry(w - 150, 17, 90, 36);
                remove->setGeometry(w - 52, 17, 36, 36);
                name->setGeometry(70, 0, qMax(10, w - 230), rect.height());
                glyph->SetGlyph(TMediaFileList::Glyph(text));
                name->setText(TMediaFileList::DisplayName(text));
            });
    // A click on a template button lands on the row under the mouse, so the hovered row is used
    // first and the selected row only when none is hovered.
    const auto row = [this] {
        const int hover = filesList_->ItemIndexHover();
        return hover >= 0 ? hover : filesList_->ItemIndex();
    };
    connect(open, &QAbstractButton::clicked, this, [this, row] { OpenFile(row()); });
    connect(remove, &QAbstractButton::clicked, this, [this, row] { DeleteFile(row()); });
    connect(filesList_, &FXDrawList::OnItemDoubleClick, this,
            [this] { OpenFile(filesList_->ItemIndex()); });
    // Changing the selection updates the path line under the list.
    connect(filesList_, &FXDrawList::OnItemSelect, this, &TFormMediaEdit::UpdateFileLine);
    layout->addWidget(filesList_, 1);

    fileLine_ = new FXScrollText(QStringLiteral("File: none"));
    fileLine_->setMinimumHeight(24);
    layout->addWidget(fileLine_);
    return view;
}

void TFormMediaEdit::ApplyThemeColors() {
    // Without the tile host there is nothing to colour yet.
    if (!tileHost_)
        return;
    QPalette palette = tileHost_->palette();
    palette.setColor(QPalette::Window, FXControlColors::Current().Background);
    tileHost_->setPalette(palette);
    // The viewport gets the same background so the area outside tileHost_ matches the tiles'
    // surroundings.
    propertyArea_->viewport()->setPalette(palette);
}

int TFormMediaEdit::ShowModal() {
    // Without both an entry and its library, the dialog is not shown.
    if (Media == nullptr || MediaLibrary == nullptr)
        return mrNone;
    // Loading on each call means a reused dialog always starts from the entry's stored values.
    LoadMedia();
    return FXDialogForm::ShowModal();
}

// loading_ keeps the setters below from counting as edits, and Changes is reset at the end so
// nothing from loading survives. The update lock hides the half-built state while the old tiles
// are replaced.
void TFormMediaEdit::LoadMedia() {
    loading_ = true;
    SetWindowUpdateLocked(true);
    // Tiles from an earlier load are deleted at once, which works here because no tile's own click
    // is running.
    for (TMediaPropertyTile* tile : std::as_const(tileWidgets_))
        delete tile;
    tileWidgets_.clear();
    tiles_.Open(*MediaLibrary, *Media);

    titleEdit_->setText(Media->Name());
    genreEdit_->setText(Media->Genre());
    yearEdit_->SetValue(Media->Year());
    rating_->SetRating(Media->Rating());
    // Also clears a flag left over from an earlier show of the dialog.
    ratingEdited_ = false;
    const QImage picture = Media->CoverGet();
    SetCover(picture.isNull() ? TGraphic() : TGraphic(picture));

    // Tiles are created in the order tiles_ lists them, each with its value read from the entry.
    for (const TMediaPropertyTiles::TTile& tile : tiles_.Tiles())
        CreateTileWidget(tile.Name, tile.HeaderDefined, Media->PropGet(tile.Name));
    LayoutTiles();

    files_ = TMediaFileList(Media->Files());
    UpdateFileCount();
    Changes = TMediaEditChanges();
    SetWindowUpdateLocked(false);
    loading_ = false;
}

// tiles_.AddTile records the property and returns the value the new tile starts with.
void TFormMediaEdit::DoAddEditor(const QString& name, bool headerDefined, bool newValue) {
    if (Media == nullptr)
        return;
    CreateTileWidget(name, headerDefined, tiles_.AddTile(name, headerDefined, newValue, *Media));
    LayoutTiles();
}

void TFormMediaEdit::CreateTileWidget(const QString& name, bool headerDefined,
                                      const QString& value) {
    auto* widget = new TMediaPropertyTile(name, headerDefined, value, tileHost_);
    // The map is keyed by property name. Before a new property is added, AddNewProperty checks
    // that its name is not already in use.
    tileWidgets_.insert(name, widget);
    // The tile's constructor sets its text before this connection exists, so creating a tile never
    // marks a change. Later, each keystroke updates tiles_ and sets ChangedProps.
    connect(widget->Edit(), &QLineEdit::textChanged, this, [this, name](const QString& text) {
        tiles_.Edit(name, text);
        Changes.ChangedProps = true;
        OnChangesMade();
    });
    if (FXButton* remove = widget->DeleteButton())
        connect(remove, &QAbstractButton::clicked, this, [this, name] { DeleteProperty(name); });
    widget->show();
}

bool TFormMediaEdit::DoGetEditorExists(const QString& name) const {
    return tiles_.Exists(name);
}

void TFormMediaEdit::DoDelete(const QString& name) {
    tiles_.Delete(name);
    // take removes the widget from the map first, so the LayoutTiles call below no longer places
    // it.
    if (TMediaPropertyTile* widget = tileWidgets_.take(name)) {
        // The click that asked for this may still be running in the tile's button.
        widget->hide();
        widget->deleteLater();
    }
    LayoutTiles();
}

// With a viewport 400 px high, 390 px are available and 390 / 95 gives 4 tiles per column. The add
// tile plus five property tiles make 6 cells. The sixth lands in column 1, row 1, at x 310 and y
// 105. The host then needs 2 columns, so it becomes at least 610 px wide and 390 px high.
void TFormMediaEdit::LayoutTiles() {
    if (!tileHost_)
        return;
    // Tiles flow down a column, then on to the next column to the right.
    const int cellWidth = kTileWidth + 2 * kTileMargin;
    const int cellHeight = kTileHeight + 2 * kTileMargin;
    const int available = propertyArea_->viewport()->height() - 10;
    const int perColumn = qMax(1, available / cellHeight);
    // Grid order follows tiles_, and a tile with no widget is skipped.
    QList<QWidget*> order{addTile_};
    for (const TMediaPropertyTiles::TTile& tile : tiles_.Tiles())
        if (TMediaPropertyTile* widget = tileWidgets_.value(tile.Name))
            order << widget;
    for (int i = 0; i < order.size(); ++i)
        order.at(i)->move(5 + (i / perColumn) * cellWidth + kTileMargin,
                          5 + (i % perColumn) * cellHeight + kTileMargin);
    const int columns = (int(order.size()) + perColumn - 1) / perColumn;
    tileHost_->resize(qMax(propertyArea_->viewport()->width(), 10 + columns * cellWidth),
                      qMax(propertyArea_->viewport()->height(), 10 + perColumn * cellHeight));
}

bool TFormMediaEdit::eventFilter(QObject* watched, QEvent* event) {
    // The columns of tiles follow the height the property area gets from the layout.
    if (event->type() == QEvent::Resize && propertyArea_ && watched == propertyArea_->viewport())
        LayoutTiles();
    return FXDialogForm::eventFilter(watched, event);
}

// True only when no panel is plain, which is also the result when there are no panels.
bool TFormMediaEdit::TranslucentPanels() const {
    for (const FXBlurMaterial* panel : panels_)
        if (panel->Plain())
            return false;
    return true;
}

// Names are returned in the same order as the grid.
QStringList TFormMediaEdit::TileNames() const {
    QStringList names;
    for (const TMediaPropertyTiles::TTile& tile : tiles_.Tiles())
        names << tile.Name;
    return names;
}

// Returns null for a name that has no tile.
FXEdit* TFormMediaEdit::TileEdit(const QString& name) const {
    TMediaPropertyTile* widget = tileWidgets_.value(name);
    return widget ? widget->Edit() : nullptr;
}

FXButton* TFormMediaEdit::TileDeleteButton(const QString& name) const {
    TMediaPropertyTile* widget = tileWidgets_.value(name);
    return widget ? widget->DeleteButton() : nullptr;
}

// Sets only the general flag. Each caller sets the flag for the kind of change it made.
void TFormMediaEdit::OnChangesMade() {
    if (!loading_)
        Changes.ChangesMade = true;
}

// Cancelling or giving an empty name does nothing, and a name already in use is reported. A new
// property is added as an extra one, so its tile has a delete button. The flags are set here
// because creating a tile does not emit textChanged.
void TFormMediaEdit::AddNewProperty() {
    QString name;
    if (!QuickInput(QStringLiteral("New property"), QStringLiteral("Property name"), name) ||
        name.isEmpty())
        return;
    if (DoGetEditorExists(name)) {
        QuickMessage(QStringLiteral("Property exists"),
                     QStringLiteral("The specified property already exists."));
        return;
    }
    SetWindowUpdateLocked(true);
    DoAddEditor(name, false, true);
    SetWindowUpdateLocked(false);
    Changes.ChangesMade = true;
    Changes.ChangedProps = true;
}

// Only an explicit Yes deletes the property.
void TFormMediaEdit::DeleteProperty(const QString& name) {
    if (QuickQuestion(QStringLiteral("Delete \"%1\"?").arg(name),
                      QStringLiteral("Are you sure you want to delete this property?")) != mrYes)
        return;
    DoDelete(name);
    Changes.ChangesMade = true;
    Changes.ChangedProps = true;
}

// Keeps cover_, the picture and the remove button's enabled state in step.
void TFormMediaEdit::SetCover(const TGraphic& cover) {
    cover_ = cover;
    coverView_->SetImage(cover_.Image());
    removeCover_->setEnabled(!cover_.IsEmpty());
}

void TFormMediaEdit::BrowseCover() {
    const QString path = Shell().OpenPicture(this, DialogFilter());
    if (path.isEmpty())
        return;
    // If FromFile throws, SetCover never runs, so the cover and the change flags stay as they
    // were.
    try {
        SetCover(TGraphic::FromFile(path));
    } catch (const Exception& e) {
        QuickMessage(QStringLiteral("Error"), ImageErrorText(e.message()));
        return;
    }
    Changes.ChangesMade = true;
    Changes.ChangedArt = true;
}

void TFormMediaEdit::RemoveCover() {
    SetCover(TGraphic());
    Changes.ChangesMade = true;
    Changes.ChangedArt = true;
}

void TFormMediaEdit::PasteCover() {
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    // Nothing usable leaves the picture and the pending changes as they were.
    if (clip == nullptr || !clip->hasImage()) {
        QuickMessage(QStringLiteral("No image was found in the clipboard."));
        return;
    }
    const QImage image = qvariant_cast<QImage>(clip->imageData());
    if (image.isNull()) {
        QuickMessage(QStringLiteral("Fail to process clipboard image."));
        return;
    }
    // A pasted image is converted to ARGB32 before it becomes the cover.
    SetCover(TGraphic(image.convertToFormat(QImage::Format_ARGB32)));
    Changes.ChangesMade = true;
    Changes.ChangedArt = true;
}

// The query is the current Title text, and an empty title stops the search with a message. Any
// answer other than Yes counts as a movie.
bool TFormMediaEdit::AskOnlineQuery(QString& title, bool& tvShow) {
    title = titleEdit_->text();
    if (title.isEmpty()) {
        QuickMessage(QStringLiteral("Empty query"),
                     QStringLiteral("There is nothing to search for"));
        return false;
    }
    tvShow = QuickQuestion(QStringLiteral("Is the media a TV Show?"),
                           QStringLiteral("Press no if It's a movie")) == mrYes;
    return true;
}

void TFormMediaEdit::SearchCover() {
    QString title;
    bool tvShow = false;
    if (!AskOnlineQuery(title, tvShow))
        return;
    TFormPickCover picker(this);
    // Loading starts before the picker is shown.
    picker.StartLoad(title, tvShow);
    if (picker.ShowModal() != mrOk)
        return;
    // A cell whose picture has not arrived gives nothing; the cover stays as it was.
    const QImage picture = picker.GetSelectedImage();
    if (picture.isNull())
        return;
    SetCover(TGraphic(picture));
    Changes.ChangesMade = true;
    Changes.ChangedArt = true;
}

void TFormMediaEdit::SearchYear() {
    QString title;
    bool tvShow = false;
    if (!AskOnlineQuery(title, tvShow))
        return;
    // The lookup runs separately from this call, and its result reaches yearEdit_ through the
    // OnYear callback set in the constructor.
    TYearLookup::Start(yearState_, title, tvShow);
}

void TFormMediaEdit::DoAddFile(const QString& file) {
    files_.Add(file);
    UpdateFileCount();
}

void TFormMediaEdit::DoDeleteFile(const QString& file) {
    files_.Delete(file);
    UpdateFileCount();
}

// The row count follows files_, and the path line is refreshed because the selected index may now
// point at a different file or at none.
void TFormMediaEdit::UpdateFileCount() {
    filesList_->SetItemCount(files_.Count());
    filesList_->update();
    UpdateFileLine();
}

void TFormMediaEdit::UpdateFileLine() {
    const int index = filesList_->ItemIndex();
    fileLine_->SetText(index >= 0 && index < files_.Count()
                           ? QStringLiteral("File: ") + files_.Files().at(index)
                           : QStringLiteral("File: none"));
}

// value() gives an empty string for an index out of range, and that empty string is passed on.
char16_t TFormMediaEdit::RowGlyph(int index) const {
    return TMediaFileList::Glyph(files_.Files().value(index));
}

QString TFormMediaEdit::RowName(int index) const {
    return TMediaFileList::DisplayName(files_.Files().value(index));
}

// If b is new and a is already linked, b is added and the message lists a. A path given twice in
// one call is added once and then reported, because Contains already finds the first copy.
void TFormMediaEdit::AddPathsReportingDuplicates(const QStringList& paths) {
    QStringList already;
    for (const QString& path : paths) {
        if (files_.Contains(path))
            already << path;
        else
            DoAddFile(path);
    }
    if (!already.isEmpty())
        QuickMessage(QStringLiteral("File(s) already added"),
                     QStringLiteral("The following file(s) are already linked to this content\r") +
                         already.join(QStringLiteral("\r\n")));
}

// The change flags are set once any path was chosen, whether or not a new one was added.
void TFormMediaEdit::AddFiles() {
    const QStringList paths = Shell().OpenFiles(this);
    if (paths.isEmpty())
        return;
    AddPathsReportingDuplicates(paths);
    Changes.ChangesMade = true;
    Changes.ChangedFiles = true;
}

void TFormMediaEdit::AddURI() {
    QString text;
    if (!QuickInput(QStringLiteral("Add new URI"), QStringLiteral("Type the location of your URI"),
                    text))
        return;
    // Cancelling the input returns above. Invalid and duplicate URIs are reported and not added.
    if (!TMediaFileList::IsValidURI(text)) {
        QuickMessage(QStringLiteral("Invalid URI"),
                     QStringLiteral("That URI does not seem to be valid."));
        return;
    }
    if (files_.Contains(text)) {
        QuickMessage(QStringLiteral("URI already added"),
                     QStringLiteral("The URI you have provided has already been added once."));
        return;
    }
    DoAddFile(text);
    Changes.ChangesMade = true;
    Changes.ChangedFiles = true;
}

void TFormMediaEdit::AddFolder() {
    const QString folder = Shell().PickFolder(this);
    if (folder.isEmpty())
        return;
    // The folder is stored in FolderText form, the same form DropFiles uses, so both ways of
    // adding it compare as equal.
    const QString text = TMediaFileList::FolderText(folder);
    if (files_.Contains(text)) {
        QuickMessage(
            QStringLiteral("Directory already added"),
            QStringLiteral("The directory you have provided has already been added once."));
        return;
    }
    DoAddFile(text);
    Changes.ChangesMade = true;
    Changes.ChangedFiles = true;
}

void TFormMediaEdit::DropFiles(const QMimeData& dropped) {
    QStringList paths;
    try {
        // A failure to read the dropped data is reported and nothing is added.
        paths = TFileCatcher(dropped).FileList();
    } catch (const Exception&) {
        QuickMessage(QStringLiteral("Error"), QStringLiteral("Failure in reading dropped file."));
        return;
    }
    // The files view is shown first so the user sees the rows being added.
    ShowLinkedFiles(true);
    // A dropped folder is linked like a picked one, so it shows as a folder and matches it.
    for (QString& path : paths)
        if (QFileInfo(path).isDir())
            path = TMediaFileList::FolderText(path);
    AddPathsReportingDuplicates(paths);
    Changes.ChangesMade = true;
    Changes.ChangedFiles = true;
}

void TFormMediaEdit::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted. Anything else is refused and never reaches
    // dropEvent.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TFormMediaEdit::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    DropFiles(*event->mimeData());
}

void TFormMediaEdit::OpenFile(int index) {
    if (index < 0 || index >= files_.Count())
        return;
    // OpenItem is a std::function, so it is tested before the call in case it has been replaced
    // with an empty one.
    if (Shell().OpenItem)
        Shell().OpenItem(files_.Files().at(index));
}

void TFormMediaEdit::DeleteFile(int index) {
    if (index < 0 || index >= files_.Count())
        return;
    // The file is removed by its text, read from the row's position.
    DoDeleteFile(files_.Files().at(index));
    Changes.ChangesMade = true;
    Changes.ChangedFiles = true;
}

void TFormMediaEdit::ShowLinkedFiles(bool on) {
    // setChecked emits toggled only when the state changes, so the view index is also set
    // directly.
    viewToggle_->setChecked(on);
    views_->setCurrentIndex(on ? 1 : 0);
}

// Collects the field values and passes them, with the cover, tiles and files, to Changes.Apply.
// Only a cover save error is returned and reported; an empty string means no error.
void TFormMediaEdit::ApplyChanges() {
    if (Media == nullptr)
        return;
    TMediaEditFields fields;
    fields.Name = titleEdit_->text();
    fields.Genre = genreEdit_->text();
    // The year edit's range of 0 to 65535 fits the 16-bit field.
    fields.Year = static_cast<std::uint16_t>(yearEdit_->Value());
    // The control holds half steps only; a rating it never changed stays exactly as stored.
    fields.Rating = ratingEdited_ ? static_cast<float>(rating_->Rating()) : Media->Rating();
    const QString coverError = Changes.Apply(*Media, fields, cover_, tiles_, files_);
    if (!coverError.isEmpty())
        QuickMessage(QStringLiteral("Error"),
                     QStringLiteral("The cover art could not be saved.\r\rAdditional info:\r") +
                         coverError);
}

void TFormMediaEdit::Done() {
    if (Changes.ChangesMade)
        ApplyChanges();
    // While closingDone_ is set, closeEvent does not ask about unsaved changes again.
    closingDone_ = true;
    SetModalResult(mrOk);
}

// Answering Cancel keeps the window open with no result, Yes applies the changes and closes with
// OK, and No closes without applying. closingDone_ is cleared for the next show, and Expire
// disconnects the year lookup.
void TFormMediaEdit::closeEvent(QCloseEvent* event) {
    if (!closingDone_ && Changes.ChangesMade) {
        const int answer = QuickQuestion(
            QStringLiteral("Save your changes?"),
            QStringLiteral("You've made changes to this media. Do you want to save your changes"),
            FXStandardButton::Yes | FXStandardButton::No | FXStandardButton::Cancel);
        if (answer == mrCancel) {
            SetModalResult(mrNone);
            event->ignore();
            return;
        }
        if (answer == mrYes) {
            ApplyChanges();
            SetModalResult(mrOk);
        }
    }
    closingDone_ = false;
    Expire();
    FXDialogForm::closeEvent(event);
}

} // namespace quillet
