/*
 * Builds two gallery pages from the kit's controls. The Controls page has sections of buttons,
 * inputs, text and surfaces, and the Icon glyphs page shows every entry of the glyph table. Each
 * section comes from a helper that creates parentless widgets and lays them out. Adding them to
 * layouts reparents them, so the whole tree ends up under the scroll box returned to the caller.
 * Static GalleryPageRegistration objects make both pages known to the gallery.
 */
#include "ControlsPage.h"

#include "GalleryPageRegistry.h"
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXButton.h"
#include "uikit/FXCheckBox.h"
#include "uikit/FXEdit.h"
#include "uikit/FXGlyphButton.h"
#include "uikit/FXIconView.h"
#include "uikit/FXIntAnimation.h"
#include "uikit/FXLabel.h"
#include "uikit/FXNumberEdit.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXProgressBar.h"
#include "uikit/FXRadioButton.h"
#include "uikit/FXRatingControl.h"
#include "uikit/FXScrollBox.h"
#include "uikit/FXScrollText.h"
#include "uikit/FXSelector.h"
#include "uikit/FXSeparator.h"
#include "uikit/FXSlider.h"
#include "uikit/FXToolTip.h"
#include "uikit/FXValueLabel.h"
#include "uikit/GlyphMap.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet::gallery {

namespace {

// Wraps one UTF-16 code unit as a one-character string, the form the kit's glyph setters and menu
// items take. For example, G(0xE710) is the single character U+E710.
QString G(char16_t glyph) {
    return QString(QChar(glyph));
}

FXLabel* Heading(const QString& text) {
    auto* label = new FXLabel(text);
    label->SetPixelSize(20, QFont::DemiBold);
    return label;
}

// Lays the widgets out left to right with 10 pixels between them. The trailing stretch takes up
// spare width, so the widgets stay packed at the left instead of spreading across the row.
QWidget* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return row;
}

// A glyph of 0 means no icon: an empty string is passed rather than a one-character string holding
// U+0000.
FXButton* Button(const QString& text, char16_t glyph, FXButtonKind kind) {
    auto* b = new FXButton(text, glyph ? G(glyph) : QString());
    b->SetKind(kind);
    return b;
}

// Builds three rows: each button kind with enabled and disabled examples, then toggles and
// drop-down buttons, then the styling switches and glyph-only buttons.
QWidget* Buttons() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto* disabled = Button(QStringLiteral("Disabled"), 0xE74D, FXButtonKind::Normal);
    disabled->setEnabled(false);
    auto* disabledAccent = Button(QStringLiteral("Disabled accent"), 0, FXButtonKind::Accent);
    disabledAccent->setEnabled(false);
    v->addWidget(Row({Button(QStringLiteral("New library"), 0xE710, FXButtonKind::Normal),
                      Button(QStringLiteral("Done"), 0xE73E, FXButtonKind::Accent),
                      Button(QStringLiteral("Cancel"), 0xE711, FXButtonKind::Flat),
                      Button(QStringLiteral("Get support"), 0xEA6B, FXButtonKind::Link), disabled,
                      disabledAccent}));

    auto* toggle = Button(QStringLiteral("View linked files"), 0xE8E5, FXButtonKind::Normal);
    toggle->SetToggle(true);
    toggle->SetCheckedText(QStringLiteral("View metadata"));
    auto* toggled = Button(QStringLiteral("View linked files"), 0xE8E5, FXButtonKind::Normal);
    toggled->SetToggle(true);
    toggled->SetCheckedText(QStringLiteral("View metadata"));
    toggled->setChecked(true);

    auto* sort = Button(QStringLiteral("By: Name"), 0xE8CB, FXButtonKind::Normal);
    auto* sortMenu = new FXPopupMenu(sort);
    sort->SetDropDownMenu(sortMenu);
    sort->SetShowChecked(true);
    // The menu is emptied and rebuilt each time it is about to open, so the checked radio item
    // always follows the button's current caption. Clearing first keeps a reopened menu from
    // stacking a second set of items. Using sort as the connection context ties these lambdas to
    // the button's lifetime.
    QObject::connect(sort, &FXButton::DropDownOpening, sort, [sort, sortMenu] {
        sortMenu->clear();
        sortMenu->AddRadioItem(QStringLiteral("None"), false);
        sortMenu->addSeparator();
        for (const char* name : {"Name", "Genre", "Year", "Rating"}) {
            // An item is checked when the caption ends with its name. With "By: Genre" only the
            // Genre item is checked, and picking Year changes the caption to "By: Year".
            QAction* item = sortMenu->AddRadioItem(QString::fromLatin1(name),
                                                   sort->text().endsWith(QLatin1String(name)));
            QObject::connect(item, &QAction::triggered, sort, [sort, item] {
                sort->setText(QStringLiteral("By: ") + item->text());
            });
        }
    });
    auto* more = Button(QStringLiteral("Do not sort"), 0, FXButtonKind::Normal);
    auto* moreMenu = new FXPopupMenu(more);
    // A single '&' marks an access key in menu text, so "&&" stands for one literal ampersand and
    // the item reads "View & edit".
    moreMenu->AddItem(QStringLiteral("View && edit"), G(0xE70F));
    moreMenu->AddItem(QStringLiteral("Clone"), G(0xE8C8));
    moreMenu->addSeparator();
    FXPopupMenu* web = moreMenu->AddSubMenu(QStringLiteral("The Web"), G(0xEC27));
    web->AddItem(QStringLiteral("Search online"), G(0xF6FA));
    web->AddItem(QStringLiteral("Find subtitles"), G(0xED1E));
    moreMenu->AddItem(QStringLiteral("Delete"), G(0xE74D));
    QAction* off = moreMenu->AddItem(QStringLiteral("Selected count: 3"));
    off->setEnabled(false);
    more->SetDropDownMenu(moreMenu);
    v->addWidget(Row({toggle, toggled, sort, more}));

    auto* square = Button(QStringLiteral("No radius"), 0, FXButtonKind::Normal);
    square->SetEnableRadius(false);
    auto* borderless = Button(QStringLiteral("No border"), 0, FXButtonKind::Normal);
    borderless->SetEnableBorder(false);
    auto* pill = Button(QStringLiteral("Movies"), 0xE8B2, FXButtonKind::Flat);
    pill->SetAccentPill(true);
    pill->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pill->setFixedWidth(180);
    // Glyph-only buttons have no caption, so their tool tips carry the description. The kit's tool
    // tip shows these, since CreateControlsPage installs it before building this section.
    auto* clear = new FXGlyphButton(0xE72C);
    clear->setToolTip(QStringLiteral("Clear the choice"));
    auto* remove = new FXGlyphButton(0xECC9);
    remove->setToolTip(QStringLiteral("Remove cover art"));
    auto* search = new FXGlyphButton(0xE721);
    search->SetShowChecked(true);
    search->setToolTip(QStringLiteral("Search"));
    auto* language = new FXGlyphButton(0xF2B7);
    language->SetDropDownMenu(new FXPopupMenu(language));
    language->DropDownMenu()->AddItem(QStringLiteral("English"));
    language->DropDownMenu()->AddItem(QStringLiteral("Deutsch"));
    language->setFixedWidth(70);
    v->addWidget(Row({square, borderless, pill, clear, remove, search, language}));
    return box;
}

// Fills a grid of eight rows: text edits in rows 0 and 1, then check boxes, radio buttons, the
// selector, the slider, ratings and progress bars. The wider rows span two or three columns.
QWidget* Inputs() {
    auto* grid = new QWidget;
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(8);

    auto* hinted = new FXEdit;
    hinted->SetTextHint(QStringLiteral("Type here to search..."));
    auto* filled = new FXEdit;
    filled->setText(QStringLiteral("Dune"));
    auto* digits = new FXEdit;
    digits->SetNumbersOnly(true);
    digits->SetTextHint(QStringLiteral("Digits only"));
    auto* year = new FXNumberEdit;
    year->SetRange(0, 65535);
    year->SetValue(1995);
    auto* disabled = new FXEdit;
    disabled->setText(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    g->addWidget(hinted, 0, 0);
    g->addWidget(filled, 0, 1);
    g->addWidget(digits, 0, 2);
    g->addWidget(year, 1, 0);
    g->addWidget(disabled, 1, 1);

    auto* checked = new FXCheckBox(QStringLiteral("Enable translucent-blur effects"));
    checked->setChecked(true);
    auto* unchecked = new FXCheckBox(QStringLiteral("Landscape"));
    auto* offBox = new FXCheckBox(QStringLiteral("Disabled"));
    offBox->setEnabled(false);
    offBox->setChecked(true);
    g->addWidget(Row({checked, unchecked, offBox}), 2, 0, 1, 3);

    auto* radios = new QWidget;
    auto* r = new QHBoxLayout(radios);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(12);
    // All three radio buttons share one parent widget, and only "TV show" starts checked.
    for (const char* text : {"Movie", "TV show", "Other"}) {
        auto* radio = new FXRadioButton(QString::fromLatin1(text));
        radio->setChecked(QLatin1String(text) == QLatin1String("TV show"));
        r->addWidget(radio);
    }
    r->addStretch(1);
    g->addWidget(radios, 3, 0, 1, 2);

    auto* selector = new FXSelector;
    selector->SetItems({QStringLiteral("System"), QStringLiteral("Light"), QStringLiteral("Dark")});
    selector->SetSelectedItem(1);
    selector->setFixedWidth(400);
    g->addWidget(selector, 4, 0, 1, 2);

    auto* slider = new FXSlider;
    slider->setRange(25, 200);
    slider->setValue(100);
    slider->setToolTip(QStringLiteral("100%"));
    // The hint follows the value, so dragging to 150 makes the tip read "150%". The slider is the
    // connection context, so the lambda goes away with it.
    QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [slider](int value) {
        slider->setToolTip(QString::number(value) + QLatin1Char('%'));
    });
    // A double click returns the value to 100, which through the connection above also resets the
    // hint to "100%". ResetHover is then called.
    QObject::connect(slider, &FXSlider::DoubleClicked, slider, [slider] {
        slider->setValue(100);
        slider->ResetHover();
    });
    g->addWidget(slider, 5, 0, 1, 2);

    auto* rating = new FXRatingControl;
    rating->SetRating(7.5);
    auto* fixed = new FXRatingControl;
    fixed->SetRating(3);
    fixed->SetReadOnly(true);
    fixed->setEnabled(false);
    g->addWidget(Row({rating, fixed}), 6, 0, 1, 3);

    auto* progress = new FXProgressBar;
    progress->SetRange(0, 3);
    progress->SetPosition(2);
    progress->setFixedSize(423, 20);
    auto* busy = new FXProgressBar;
    busy->SetIndeterminate(true);
    busy->setFixedSize(300, 20);
    g->addWidget(Row({progress, busy}), 7, 0, 1, 3);
    return grid;
}

QWidget* Texts() {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    // Left on the default format "%S: %S", this label reads "Media count: 12".
    auto* count = new FXValueLabel;
    count->SetTitle(QStringLiteral("Media count"));
    count->SetValue(QStringLiteral("12"));
    auto* props = new FXValueLabel;
    // The '\r' in the format puts the value on its own line, and the title's '&' is dropped. The
    // label therefore reads "Media properties:" above the four value lines.
    props->SetFormat(QStringLiteral("%S:\r%S"));
    props->SetTitle(QStringLiteral("&Media properties"));
    props->SetValue(QStringLiteral("Studio\nDirector\nLength\n... (more)"));
    props->setAlignment(Qt::AlignRight);
    auto* name = new FXLabel(QStringLiteral("Click to rename"));
    name->SetHoverOpaque(true);
    name->setCursor(Qt::PointingHandCursor);
    auto* accent = new FXLabel(QStringLiteral("Accent text"));
    accent->SetAccentText(true);
    v->addWidget(Row({count, name, accent, props}));
    auto* steps = new QWidget;
    auto* stepsRow = new QHBoxLayout(steps);
    stepsRow->setContentsMargins(0, 0, 0, 0);
    for (const char* step : {"Closing", "Removing files", "Cleaning up"}) {
        auto* line = new FXSeparator(Qt::Vertical);
        line->SetContrasting(true);
        line->setFixedHeight(20);
        stepsRow->addWidget(line);
        auto* label = new FXLabel(QString::fromLatin1(step));
        label->setFixedWidth(135);
        label->setAlignment(Qt::AlignCenter);
        stepsRow->addWidget(label);
    }
    stepsRow->addStretch(1);
    v->addWidget(steps);
    v->addWidget(new FXSeparator);
    auto* scroll = new FXScrollText(
        QStringLiteral("File: /home/user/Videos/Collections/Science fiction/Dune Part Two "
                       "(2024) [extended edition].mkv"));
    scroll->setFixedWidth(420);
    v->addWidget(scroll);
    return box;
}

// Draws a 180 by 240 cover picture: a diagonal gradient from top-left to bottom-right, with
// "COVER" centred in bold white. The gradient covers every pixel, so an RGB32 image without alpha
// is enough.
QImage SamplePicture() {
    QImage image(180, 240, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 180, 240);
    g.setColorAt(0, QColor(0xE0, 0x7A, 0x2F));
    g.setColorAt(1, QColor(0x3A, 0x1C, 0x5C));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("COVER"));
    return image;
}

QWidget* Surfaces() {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    for (const bool plain : {false, true}) {
        auto* material = new FXBlurMaterial;
        material->SetVersion(plain ? FXBlurVersion::None : FXBlurVersion::WallpaperBlurred);
        material->setFixedSize(190, 120);
        auto* l = new QVBoxLayout(material);
        l->addWidget(new FXLabel(plain ? QStringLiteral("Plain") : QStringLiteral("Translucent")));
        l->addStretch(1);
        h->addWidget(material);
    }
    auto* cover = new FXIconView;
    cover->SetPicture(SamplePicture());
    // 90 by 120 keeps the sample's 3:4 shape at half its size.
    cover->SetScale(FXImageScale::Fill);
    cover->setFixedSize(90, 120);
    auto* glyph = new FXIconView;
    glyph->SetGlyph(G(0xE8F1));
    glyph->setFixedSize(60, 60);
    auto* accentGlyph = new FXIconView;
    // Two characters from the table, the ring entry and the check entry, given as one glyph
    // string.
    accentGlyph->SetGlyph(G(0xEA3A) + G(0xE73E));
    accentGlyph->SetAccentGlyph(true);
    accentGlyph->setFixedSize(50, 50);
    // A page that slides in from the right, as the uninstaller's pages do.
    auto* stage = new QWidget;
    stage->setFixedSize(160, 120);
    // slide is a child of stage, placed with setGeometry outside any layout, so the animation can
    // move it freely. stage's fixed 160 by 120 size matches it.
    auto* slide = new FXBlurMaterial(stage);
    slide->SetVersion(FXBlurVersion::None);
    slide->SetBackgroundKind(FXBackgroundColor::Content);
    slide->setGeometry(0, 0, 160, 120);
    auto* slideLayout = new QVBoxLayout(slide);
    auto* again = new FXButton(QStringLiteral("Slide in"), G(0xE101));
    slideLayout->addWidget(again);
    // Drives slide's "Left" property from 160 to 0. Since 160 is the stage width, the page starts
    // just beyond the right edge and ends filling the stage. Before the first click it sits at 0.
    auto* anim = new FXIntAnimation(slide);
    anim->SetComponent(slide);
    anim->SetPropertyName("Left");
    anim->SetStartValue(160);
    anim->SetEndValue(0);
    anim->SetDuration(0.5);
    anim->SetKind(FXAnimationKind::ReverseExpo);
    // The button is disabled from OnStart to OnFinish, so it cannot restart the animation while
    // the slide is moving.
    QObject::connect(anim, &FXIntAnimation::OnStart, again, [again] { again->setEnabled(false); });
    QObject::connect(anim, &FXIntAnimation::OnFinish, again, [again] { again->setEnabled(true); });
    QObject::connect(again, &QAbstractButton::clicked, anim, &FXIntAnimation::Start);
    h->addWidget(stage);
    h->addWidget(cover);
    h->addWidget(glyph);
    h->addWidget(accentGlyph);
    h->addStretch(1);
    return row;
}

// Places one icon per table entry in table order, sixteen to a row. Entry i goes to row i / 16,
// column i % 16, so the 17th entry (i = 16) starts row 1 at column 0.
QWidget* Glyphs() {
    auto* grid = new QWidget;
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(14);
    int i = 0;
    constexpr int kColumns = 16;
    for (const FXGlyphMapping& m : GlyphMappings()) {
        auto* icon = new FXIconView;
        icon->SetGlyph(G(m.Glyph));
        icon->setFixedSize(48, 48);
        // toUpper runs before the second arg, so only the hex digits are upper-cased and the
        // meaning keeps its case. For example, 0xE710 gives "U+E710 add".
        icon->setToolTip(QStringLiteral("U+%1 %2")
                             .arg(uint(m.Glyph), 4, 16, QLatin1Char('0'))
                             .toUpper()
                             .arg(QString::fromLatin1(m.Meaning)));
        g->addWidget(icon, i / kColumns, i % kColumns);
        ++i;
    }
    // The stretch sits in the column just past the icons, so extra width gathers on the right and
    // the icons keep their spacing.
    g->setColumnStretch(kColumns, 1);
    return grid;
}

} // namespace

// Installs the kit's tool tip before building anything, so the button and slider hints below are
// drawn by it. The sections are stacked under their headings, and the final stretch keeps them at
// the top.
QWidget* CreateControlsPage(QWidget* parent) {
    FXToolTip::Install();
    auto* scroll = new FXScrollBox(parent);
    scroll->SetScrollAnimation(true);
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(24, 16, 24, 24);
    v->setSpacing(10);
    v->addWidget(Heading(QStringLiteral("Buttons")));
    v->addWidget(Buttons());
    v->addWidget(Heading(QStringLiteral("Inputs")));
    v->addWidget(Inputs());
    v->addWidget(Heading(QStringLiteral("Text")));
    v->addWidget(Texts());
    v->addWidget(Heading(QStringLiteral("Surfaces and pictures")));
    v->addWidget(Surfaces());
    v->addStretch(1);
    // The finished page goes into the scroll box, which was created under parent and is what the
    // caller receives.
    scroll->setWidget(page);
    return scroll;
}

QWidget* CreateGlyphsPage(QWidget* parent) {
    auto* scroll = new FXScrollBox(parent);
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(24, 16, 24, 24);
    v->setSpacing(10);
    v->addWidget(Heading(QStringLiteral("Icon glyphs")));
    auto* note =
        new FXLabel(QStringLiteral("Every glyph the programs name; hover one for its code point."));
    v->addWidget(note);
    v->addWidget(Glyphs());
    v->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

namespace {

// Constructed during static initialization, each registration hands the gallery a title, a number
// and a factory that builds the page under the parent it is given.
const GalleryPageRegistration controlsRegistration{
    QStringLiteral("Controls"), 20, [](QWidget* parent) { return CreateControlsPage(parent); }};
const GalleryPageRegistration glyphsRegistration{
    QStringLiteral("Icon glyphs"), 25, [](QWidget* parent) { return CreateGlyphsPage(parent); }};

} // namespace

} // namespace quillet::gallery
