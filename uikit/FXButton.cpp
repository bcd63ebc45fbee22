/*
 * Draws and drives the kit's push button on top of QAbstractButton, which keeps the text, checked
 * and pressed state. Setters store a field and call update, and also updateGeometry when the field
 * changes what sizeHint measures. With a drop-down menu set, a click reaches ShowDropDown through
 * the constructor's connection, and nextCheckState keeps the button from toggling. Hover comes
 * from enterEvent and leaveEvent, keyboard focus from focusInEvent. paintEvent combines these with
 * the kind and the theme colours from Colors to pick face, border and text, then lays out glyph,
 * caption and chevron.
 */
#include "uikit/FXButton.h"

#include "uikit/FXGlyphs.h"
#include "uikit/FXPopupMenu.h"
#include "uikit/FXThemeManager.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillet {

namespace {

// Side padding for every kind but Link, which uses 4, and the gap between glyph, caption and
// chevron; sizeHint and paintEvent must agree on both.
constexpr int kPadding = 12;
constexpr int kGap = 8;
// Icon-font code point drawn as the drop-down chevron.
constexpr char16_t kChevronDown = 0xE70D;

} // namespace

FXButton::FXButton(QWidget* parent) : QAbstractButton(parent), FXKitControl(this) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // Every click with a menu set opens the menu; the menu_ check keeps plain buttons from
    // reaching ShowDropDown.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (menu_)
            ShowDropDown();
    });
}

FXButton::FXButton(const QString& text, const QString& glyph, QWidget* parent) : FXButton(parent) {
    setText(text);
    glyph_ = glyph;
}

void FXButton::SetKind(FXButtonKind kind) {
    kind_ = kind;
    // Only Link shows the hand cursor; every other kind resets it to the arrow.
    setCursor(kind == FXButtonKind::Link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateGeometry();
    update();
}

void FXButton::SetGlyph(const QString& glyph) {
    glyph_ = glyph;
    updateGeometry();
    update();
}

void FXButton::SetCheckedText(const QString& text) {
    // sizeHint falls back to the checked caption when the current one is empty, so the hint must
    // be recomputed.
    checkedText_ = text;
    updateGeometry();
    update();
}

void FXButton::SetCheckedGlyph(const QString& glyph) {
    // Only a repaint: sizeHint measures glyph_, never the checked glyph.
    checkedGlyph_ = glyph;
    update();
}

void FXButton::SetShowChecked(bool value) {
    showChecked_ = value;
    update();
}

void FXButton::SetEnableBorder(bool value) {
    enableBorder_ = value;
    update();
}

void FXButton::SetEnableRadius(bool value) {
    enableRadius_ = value;
    update();
}

void FXButton::SetRadius(int value) {
    // Negative radii become 0, the same square corners as SetEnableRadius(false).
    radius_ = qMax(0, value);
    update();
}

void FXButton::SetAccentPill(bool value) {
    accentPill_ = value;
    update();
}

void FXButton::SetTextAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void FXButton::SetDropDownMenu(FXPopupMenu* menu) {
    // New geometry because sizeHint adds room for the chevron only while a menu is set.
    menu_ = menu;
    updateGeometry();
    update();
}

void FXButton::OpenDropDown() {
    if (menu_)
        ShowDropDown();
}

void FXButton::ShowDropDown() {
    // Emitted before the null check so handlers run first; menu_ is a QPointer, so a menu deleted
    // by a handler reads as null here and nothing pops up.
    Q_EMIT DropDownOpening();
    if (!menu_)
        return;
    ThemeManager().ProcessSystemMenu(menu_);
    // The menu is at least as wide as the button and opens 2 pixels below its lower edge, aligned
    // with its left edge, in global coordinates.
    menu_->setMinimumWidth(width());
    menu_->popup(mapToGlobal(QPoint(0, height() + 2)));
}

QString FXButton::CurrentText() const {
    // The checked caption replaces the normal one only while checked and only when non-empty;
    // CurrentGlyph follows the same rule.
    return isChecked() && !checkedText_.isEmpty() ? checkedText_ : text();
}

QString FXButton::CurrentGlyph() const {
    return isChecked() && !checkedGlyph_.isEmpty() ? checkedGlyph_ : glyph_;
}

FXControlState FXButton::State() const {
    // An open drop-down menu counts as pressed, so the button keeps its pressed look while the
    // menu shows; hover is ignored while disabled.
    return StateOf(hovered_ && isEnabled(), isDown() || (menu_ && menu_->isVisible()));
}

void FXButton::nextCheckState() {
    // A drop-down button never toggles; its menu decides.
    if (!menu_)
        QAbstractButton::nextCheckState();
}

void FXButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FXButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FXButton::focusInEvent(QFocusEvent* event) {
    // Only keyboard focus draws the focus ring; a click does not.
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void FXButton::focusOutEvent(QFocusEvent* event) {
    // Cleared on any focus loss, so a later mouse focus starts without the ring.
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

void FXButton::changeEvent(QEvent* event) {
    // Enabled and font changes alter the colours and text metrics paintEvent uses.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QAbstractButton::changeEvent(event);
}

QSize FXButton::sizeHint() const {
    const QFontMetrics fm(font());
    // Measures the checked caption when the current one is empty, so a toggle whose off caption is
    // empty still gets room for its on caption.
    const QString caption = CurrentText().isEmpty() ? checkedText_ : CurrentText();
    int w = 2 * kPadding;
    const int glyphSize = fm.height();
    if (!glyph_.isEmpty())
        w += glyphSize;
    if (!caption.isEmpty())
        w += fm.horizontalAdvance(caption) + (glyph_.isEmpty() ? 0 : kGap);
    if (menu_)
        w += kGap + glyphSize * 3 / 4;
    // Room for the rounding of fractional text advances.
    w += 4;
    // Example: font height 16, a glyph, a caption 40 wide and no menu give 24 + 16 + 40 + 8 + 4 =
    // 92 wide and max(32, 32) = 32 high; neither side drops below 32.
    return {qMax(w, 32), qMax(fm.height() + 16, 32)};
}

QSize FXButton::minimumSizeHint() const {
    const QFontMetrics fm(font());
    return {32, fm.height() + 8};
}

void FXButton::paintEvent(QPaintEvent*) {
    const FXControlColors c = Colors();
    const FXControlState state = State();
    const bool checked = isChecked() || showChecked_;
    const bool enabled = isEnabled();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so 1-pixel strokes fall on pixel centres and stay sharp.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = enableRadius_ ? radius_ : 0;

    QColor face = Qt::transparent;
    QColor border = Qt::transparent;
    QColor text = enabled ? c.Foreground : c.DisabledForeground;
    // A checked toggle or ShowChecked button of any kind but Link takes the accent look,
    // overriding the face, text and border the switch below sets.
    const bool accentLook =
        kind_ == FXButtonKind::Accent || (checked && kind_ != FXButtonKind::Link);
    switch (kind_) {
    case FXButtonKind::Normal:
        face = c.Face(state);
        border = c.Border;
        break;
    case FXButtonKind::Flat:
        if (state != FXControlState::None)
            face = state == FXControlState::Press ? c.SubtlePress : c.SubtleHover;
        break;
    case FXButtonKind::Accent:
        break;
    case FXButtonKind::Link:
        // Link never has a face; pressing only fades its accent text to alpha 170.
        text = enabled ? c.AccentOnSurface : c.DisabledForeground;
        if (state == FXControlState::Press)
            text.setAlpha(170);
        break;
    }
    if (accentLook) {
        // A disabled accent look falls back to the FacePress colour with disabled text.
        face = enabled ? c.AccentFor(state) : c.FacePress;
        text = enabled ? c.AccentText : c.DisabledForeground;
        border = Qt::transparent;
    }
    if (!enableBorder_)
        border = Qt::transparent;

    // A Flat button at rest and a Link have transparent face and border, so no path is drawn and
    // the parent shows through.
    if (face.alpha() > 0 || border.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, face);
        if (border.alpha() > 0) {
            p.setPen(QPen(border, 1));
            p.drawPath(path);
            // The lower edge of a raised face is a little stronger, as on Fluent buttons.
            if (kind_ == FXButtonKind::Normal && !accentLook && !c.Dark &&
                state != FXControlState::Press) {
                p.setPen(QPen(c.BorderStrong.lighter(130), 1));
                // The line runs between the corner arcs, inset by the radius, so it does not cut
                // across the rounding.
                p.drawLine(QPointF(r.left() + radius, r.bottom()),
                           QPointF(r.right() - radius, r.bottom()));
            }
        }
    }
    // The ring sits 1.5 pixels inside the face; Link buttons get none.
    if (keyboardFocus_ && hasFocus() && kind_ != FXButtonKind::Link) {
        p.setPen(QPen(c.Foreground, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }
    if (accentPill_) {
        // The bar is 3 wide and 40% of the height, at least 12: a 40-high button gets a 16-high
        // bar starting at y = 12, at x = 2.
        const qreal h = qMax<qreal>(12, height() * 0.4);
        p.setPen(Qt::NoPen);
        p.setBrush(c.Accent);
        p.drawRoundedRect(QRectF(2, (height() - h) / 2, 3, h), 1.5, 1.5);
    }

    const QFontMetrics fm(font());
    const QString caption = CurrentText();
    const QString glyph = CurrentGlyph();
    const int glyphSize = fm.height();
    const int chevron = menu_ ? glyphSize * 3 / 4 : 0;
    int contentWidth = 0;
    if (!glyph.isEmpty())
        contentWidth += glyphSize;
    const int textWidth = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    if (!caption.isEmpty())
        contentWidth += textWidth + (glyph.isEmpty() ? 0 : kGap);
    // With a pill the content moves 6 right to clear the bar; Link uses 4 instead of the 12-pixel
    // side padding.
    const int padding = (accentPill_ ? 6 : 0) + (kind_ == FXButtonKind::Link ? 4 : kPadding);
    // Space for glyph and caption once the chevron and its gap are taken off.
    const int available = width() - 2 * padding - (chevron ? chevron + kGap : 0);
    int x = padding;
    // Example: width 120, padding 12, no chevron give available 96; content 60 wide centred starts
    // at 12 + 18 = 30. Content wider than available starts at the padding.
    if (alignment_ & Qt::AlignHCenter)
        x = padding + qMax(0, (available - contentWidth) / 2);
    else if (alignment_ & Qt::AlignRight)
        x = padding + qMax(0, available - contentWidth);

    if (!glyph.isEmpty()) {
        FXGlyphs::Draw(p, QRectF(x, (height() - glyphSize) / 2.0, glyphSize, glyphSize), glyph,
                       text, c.IconFont);
        x += glyphSize + kGap;
    }
    if (!caption.isEmpty()) {
        QFont f = font();
        f.setUnderline(kind_ == FXButtonKind::Link && state == FXControlState::Hover);
        p.setFont(f);
        p.setPen(text);
        // Room left for the caption up to the chevron area plus 2 pixels of slack; a caption wider
        // than that is elided with an ellipsis.
        const int room = qMax(0, padding + available - x + 2);
        p.drawText(QRect(x, 0, room + 2, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   textWidth <= room ? caption : fm.elidedText(caption, Qt::ElideRight, room));
    }
    // The chevron sits against the right padding, in the same colour as the text.
    if (chevron)
        FXGlyphs::Draw(
            p, QRectF(width() - padding - chevron, (height() - chevron) / 2.0, chevron, chevron),
            QString(QChar(kChevronDown)), text, c.IconFont);
}

} // namespace quillet
