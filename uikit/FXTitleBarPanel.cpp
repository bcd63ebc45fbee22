/*
 * Draws and runs the custom title bar of an FXCustomForm: a panel paints the icon and the elided
 * caption, and three FXCaptionGlyphButton children sit flush right. SetColors stores an
 * FXTitleBarColors and passes it to each button, and each paint picks the active or inactive
 * colours from the window's state. LayoutButtons places the visible buttons from the right edge.
 * paintEvent subtracts the same widths so the caption stops short of the buttons. Presses, moves
 * and releases on the panel are passed on to the form's window-drag methods, and the buttons call
 * the form's minimise, maximise/restore and close.
 */
#include "uikit/FXTitleBarPanel.h"

#include "uikit/FXGlyphs.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillet {

namespace {

// This width is shared by sizeHint, LayoutButtons and the caption width in paintEvent; changing it
// moves the buttons and the text end together.
constexpr int kCaptionButtonWidth = 46;
constexpr int kCaptionMargin = 12;
constexpr int kGlyphSize = 10;
constexpr int kCaptionTextSize = 12;
// The close button turns red under the mouse, whatever the theme.
const QColor kCloseHover(0xC4, 0x2B, 0x1C);
const QColor kClosePress(0xC8, 0x40, 0x31);

// The Maximize glyph depends on whether the window is maximised. Close, and any other value, gets
// the close glyph.
QChar GlyphOf(FXCaptionButton kind, bool maximized) {
    switch (kind) {
    case FXCaptionButton::Minimize:
        return QChar(0xE921);
    case FXCaptionButton::Maximize:
        return QChar(maximized ? 0xE923 : 0xE922);
    case FXCaptionButton::Close:
        break;
    }
    return QChar(0xE8BB);
}

} // namespace

FXCaptionGlyphButton::FXCaptionGlyphButton(FXCaptionButton kind, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
    // Clicking a caption button does not take keyboard focus from the window's content. WA_Hover
    // makes sure hover events arrive.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void FXCaptionGlyphButton::SetColors(const FXTitleBarColors& colors) {
    colors_ = colors;
    update();
}

QSize FXCaptionGlyphButton::sizeHint() const {
    return {kCaptionButtonWidth, 35};
}

void FXCaptionGlyphButton::enterEvent(QEnterEvent* event) {
    // hover_ is the only hover state the paint uses, so each change repaints.
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FXCaptionGlyphButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FXCaptionGlyphButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool active = window()->isActiveWindow();
    const bool close = kind_ == FXCaptionButton::Close;
    QColor back = ToQColor(active ? colors_.ButtonBackground : colors_.ButtonInactiveBackground);
    QColor fore = ToQColor(active ? colors_.ButtonForeground : colors_.ButtonInactiveForeground);
    // Pressed wins over hover, and hover wins over the normal look. Close uses its fixed red with
    // white text in both states, whatever the theme.
    if (isDown()) {
        back = close ? kClosePress : ToQColor(colors_.ButtonPressedBackground);
        fore = close ? QColor(Qt::white) : ToQColor(colors_.ButtonPressedForeground);
    } else if (hover_) {
        back = close ? kCloseHover : ToQColor(colors_.ButtonHoverBackground);
        fore = close ? QColor(Qt::white) : ToQColor(colors_.ButtonHoverForeground);
    }
    p.fillRect(rect(), back);
    const bool maximized = window()->isMaximized();
    // The glyph is drawn in the theme's icon font, at the fixed glyph size.
    FXGlyphs::Draw(p, QRectF(rect()), QString(GlyphOf(kind_, maximized)), fore,
                   ThemeManager().IconFont(), kGlyphSize);
}

// The buttons are children of the panel, which owns them.
FXTitleBarPanel::FXTitleBarPanel(FXCustomForm* form)
    : QWidget(form), form_(form),
      minimize_(new FXCaptionGlyphButton(FXCaptionButton::Minimize, this)),
      maximize_(new FXCaptionGlyphButton(FXCaptionButton::Maximize, this)),
      close_(new FXCaptionGlyphButton(FXCaptionButton::Close, this)) {
    connect(minimize_, &QAbstractButton::clicked, form_, &QWidget::showMinimized);
    // The lambda uses form_ as its context, so the connection ends when the form is destroyed.
    connect(maximize_, &QAbstractButton::clicked, form_,
            [this] { form_->isMaximized() ? form_->showNormal() : form_->showMaximized(); });
    connect(close_, &QAbstractButton::clicked, form_, &QWidget::close);
}

void FXTitleBarPanel::SetColors(const FXTitleBarColors& colors) {
    colors_ = colors;
    // Each button keeps its own copy, because each one paints itself.
    for (auto* b : {minimize_, maximize_, close_})
        b->SetColors(colors);
    update();
}

void FXTitleBarPanel::SetButtons(FXCaptionButtons buttons) {
    // Each FXCaptionButton value is tested as a bit of buttons. Layout runs afterwards, so the
    // buttons that stay close up to the right edge.
    minimize_->setVisible(buttons & int(FXCaptionButton::Minimize));
    maximize_->setVisible(buttons & int(FXCaptionButton::Maximize));
    close_->setVisible(buttons & int(FXCaptionButton::Close));
    LayoutButtons();
}

// Any value other than Minimize or Maximize returns the close button.
FXCaptionGlyphButton* FXTitleBarPanel::Button(FXCaptionButton kind) const {
    switch (kind) {
    case FXCaptionButton::Minimize:
        return minimize_;
    case FXCaptionButton::Maximize:
        return maximize_;
    case FXCaptionButton::Close:
        break;
    }
    return close_;
}

void FXTitleBarPanel::LayoutButtons() {
    int right = width();
    // The buttons are placed from the right: close first, then maximise, then minimise. Hidden
    // buttons take no space. Example: at width 800 with all three shown, close is at 754, maximise
    // at 708 and minimise at 662. With maximise hidden, minimise is at 708.
    for (auto* b : {close_, maximize_, minimize_}) {
        if (b->isHidden())
            continue;
        right -= kCaptionButtonWidth;
        b->setGeometry(right, 0, kCaptionButtonWidth, height());
    }
}

void FXTitleBarPanel::resizeEvent(QResizeEvent*) {
    LayoutButtons();
}

void FXTitleBarPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool active = form_->isActiveWindow();
    p.fillRect(rect(), ToQColor(active ? colors_.Background : colors_.InactiveBackground));
    int x = kCaptionMargin;
    const QIcon icon = form_->windowIcon();
    // A true "HideTitleIcon" property on the form suppresses the icon. The icon is 16 px square,
    // so the caption then starts at 12 + 16 + 8 = 36.
    if (!icon.isNull() && !form_->property("HideTitleIcon").toBool()) {
        const int s = 16;
        icon.paint(&p, QRect(x, (height() - s) / 2, s, s));
        x += s + 8;
    }
    int right = width();
    // This repeats LayoutButtons' arithmetic so the caption ends before the first visible button.
    for (auto* b : {close_, maximize_, minimize_}) {
        if (!b->isHidden())
            right -= kCaptionButtonWidth;
    }
    QFont font = form_->font();
    font.setPixelSize(kCaptionTextSize);
    p.setFont(font);
    p.setPen(ToQColor(active ? colors_.Foreground : colors_.InactiveForeground));
    // Example: width 800, three buttons and an icon give right 662, so the text box is 662 - 36 -
    // 8 = 618 px wide. The width is clamped at 0 when the panel is narrow.
    const QRect textRect(x, 0, std::max(0, right - x - 8), height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(form_->windowTitle(), Qt::ElideRight, textRect.width()));
}

void FXTitleBarPanel::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag, but every press is accepted so it does not pass on to
    // the form.
    if (event->button() == Qt::LeftButton)
        form_->BeginWindowDrag(event->globalPosition().toPoint());
    event->accept();
}

void FXTitleBarPanel::mouseMoveEvent(QMouseEvent* event) {
    form_->ContinueWindowDrag(event->globalPosition().toPoint());
}

void FXTitleBarPanel::mouseReleaseEvent(QMouseEvent*) {
    form_->EndWindowDrag();
}

void FXTitleBarPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The double click goes through the maximise button's own click, so it follows the same toggle
    // path. It does nothing while that button is hidden.
    if (event->button() == Qt::LeftButton && !maximize_->isHidden())
        maximize_->click();
}

} // namespace quillet
