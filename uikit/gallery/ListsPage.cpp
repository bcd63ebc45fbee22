/*
 * Builds the gallery's Lists page with three kit lists: a card grid of 100,000 virtual items
 * painted by PaintCard, a control list and a strings list of genres. The control list reuses one
 * set of child widgets as a template and refills them before each row is drawn. The status label
 * under the heading starts as help text. It is then overwritten by the card grid's selection
 * changes and by the control list's Open button.
 */
#include "GalleryPageRegistry.h"
#include "uikit/FXButton.h"
#include "uikit/FXColor.h"
#include "uikit/FXGlyphs.h"
#include "uikit/FXLabel.h"
#include "uikit/FXLinearControlList.h"
#include "uikit/FXLinearDrawList.h"
#include "uikit/FXLinearStringsList.h"
#include "uikit/FXThemeManager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillet::gallery {
namespace {

using namespace Qt::StringLiterals;

// A card as the main window draws one without a cover: placeholder glyph, title band, hover
// overlay and selection badge.
void PaintCard(FXDrawList* list, int index, QRect r, QPainter* canvas) {
    // Colours come from the list, so the card follows the list's theme.
    const FXCompleteColorSet& colors = list->DrawColors();
    const QColor foreground = ToQColor(colors.ForeGround());
    const QColor accent = ToQColor(colors.Accent());
    const QRect cover = r.adjusted(5, 5, -5, -5);
    // The placeholder glyph takes a third of the cover's shorter side and is centred: a 175 × 250
    // card has a 165 × 240 cover, so the glyph is 55 px square.
    const int side = std::min(cover.width(), cover.height()) / 3;
    FXGlyphs::Draw(*canvas,
                   QRectF(cover.center().x() - side / 2, cover.center().y() - side / 2, side, side),
                   QString(QChar(0xE714)), foreground);
    // The hover tint is skipped on a selected card, so hover and selection never stack.
    if (index == list->ItemIndexHover() && !list->ItemSelected(index)) {
        QColor overlay = accent;
        overlay.setAlpha(50);
        canvas->fillRect(r, overlay);
    }
    if (list->ItemSelected(index)) {
        // The badge is a sixth of the shorter side, inset by a third of its size: for 175 × 250
        // that is 29 px at 9 px from the top-left corner. Both glyphs are drawn into the same
        // rectangle, the second on top in the accent colour.
        const int s = std::min(r.width() / 6, r.height() / 6);
        const QRectF badge(r.left() + s / 3, r.top() + s / 3, s, s);
        FXGlyphs::Draw(*canvas, badge, QString(QChar(0xE73B)), foreground);
        FXGlyphs::Draw(*canvas, badge, QString(QChar(0xE005)), accent);
    }
    // r.bottom() is the last pixel row, so a band starting 44 rows above it with height 45 ends
    // exactly on the card's bottom edge.
    const QRect band(r.left(), r.bottom() - 44, r.width(), 45);
    canvas->fillRect(band, QColor(0, 0, 0, 110));
    canvas->setPen(Qt::white);
    canvas->setFont(list->font());
    canvas->drawText(band.adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     u"Media entry %1"_s.arg(index + 1));
}

class ListsPage : public QWidget {
public:
    explicit ListsPage(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 24);
        auto* heading = new FXLabel(u"Lists"_s);
        heading->SetPixelSize(26, QFont::DemiBold);
        layout->addWidget(heading);
        // status_ is created before the lambdas below that write to it.
        status_ = new FXLabel(u"A card grid of 100,000 items, a control list and a strings "
                              "list. Click, Ctrl+click, Shift+click, arrows, Esc and Ctrl+A."_s);
        status_->setWordWrap(true);
        layout->addWidget(status_);

        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        layout->addLayout(row, 1);

        auto* cards = new FXLinearDrawList;
        cards->SetItemWidth(175);
        cards->SetItemHeight(250);
        cards->SetJustifyContent(FXContentJustify::Stretch);
        cards->SetMultiSelect(true);
        cards->SetCanDeselect(true);
        cards->SetNoItemsOutputText(u"No items to display."_s);
        cards->SetItemCount(100000);
        connect(cards, &FXDrawList::OnDrawItem, this, &PaintCard);
        // Shows the selected count and the focused item, counted from one.
        connect(cards, &FXDrawList::OnItemSelect, this, [this, cards] {
            status_->setText(u"Cards: %1 selected, focus on %2"_s.arg(cards->SelectedItemCount())
                                 .arg(cards->ItemIndex() + 1));
        });
        // A selection to start with, so the selected look shows at once.
        cards->SetItemSelected(1, true);
        // Items 1 and 2 are the second and third cards.
        cards->SetItemSelected(2, true);
        row->addWidget(cards, 3);

        auto* side = new QVBoxLayout;
        side->setSpacing(12);
        row->addLayout(side, 2);
        // The control list gets 3 and the strings list 2 of the right column's height, next to the
        // 3:2 split between the cards and that column.
        side->addWidget(BuildControlList(), 3);
        side->addWidget(BuildStringsList(), 2);
    }

private:
    FXLinearControlList* BuildControlList() {
        auto* list = new FXLinearControlList;
        list->SetFullLine(true);
        list->SetItemHeight(70);
        list->SetCanDeselect(true);
        list->SetEnableControlInteraction(true);
        list->SetNoItemsOutputText(u"There are no items to display."_s);
        auto* title = new FXLabel;
        title->setGeometry(16, 12, 220, 24);
        auto* detail = new FXLabel;
        detail->setGeometry(16, 36, 220, 22);
        auto* open = new FXButton(u"Open"_s, QString(QChar(0xE8A7)));
        open->setGeometry(250, 17, 110, 36);
        // The casts give the initialiser list one element type; the three controls are placed at
        // fixed positions inside each 70 px row.
        for (QWidget* control : {static_cast<QWidget*>(title), static_cast<QWidget*>(detail),
                                 static_cast<QWidget*>(open)})
            list->AddControlToItem(control);
        // One template fills in for every row.
        connect(list, &FXDrawList::OnBeforeDrawItem, this,
                [title, detail](FXDrawList*, int index, QRect, QPainter*) {
                    title->setText(u"Library %1"_s.arg(index + 1));
                    detail->setText(u"%1 entries"_s.arg((index * 37) % 500));
                });
        connect(open, &QAbstractButton::clicked, this, [this, list] {
            // The row is taken from ItemIndexHover, the row under the mouse at the time of the
            // click, and shown counted from one.
            status_->setText(u"Open clicked on library %1"_s.arg(list->ItemIndexHover() + 1));
        });
        list->SetItemCount(40);
        // Row 1 is the second library.
        list->SetItemIndex(1);
        return list;
    }

    FXLinearStringsList* BuildStringsList() {
        auto* list = new FXLinearStringsList;
        list->SetMultiSelect(true);
        list->SetItemMargins(QMargins(12, 0, 12, 0));
        list->SetNoItemsOutputText(u"No items."_s);
        QStringList names;
        for (const char* name : {"Action", "Comedy", "Documentary", "Drama", "Fantasy", "Horror",
                                 "Mystery", "Romance", "Science fiction", "Thriller"})
            names << QString::fromLatin1(name);
        list->SetItems(names);
        // Index 2 is "Documentary", the third name.
        list->SetItemIndex(2);
        return list;
    }

    FXLabel* status_ = nullptr;
};

const GalleryPageRegistration registration{u"Lists"_s, 30,
                                           [](QWidget* parent) { return new ListsPage(parent); }};

} // namespace
} // namespace quillet::gallery
