/*
 * Replaces the application's tool tips with one themed FXToolTip window. Install puts a single
 * event filter on the application. That filter takes each ToolTip event of a widget with tool-tip
 * text and calls ShowText. Leave, press, key, wheel and deactivation events on anything but the
 * tip call HideText. The one window lives in a function-local QPointer: it is created on the first
 * show and reused after that. A single-shot timer hides it after a fixed time. Its fill and text
 * come from the theme manager's tool-tip colour set for the current appearance, and its border
 * comes from the control colours.
 */
#include "uikit/FXToolTip.h"

#include "uikit/FXColor.h"
#include "uikit/FXThemeManager.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>

namespace quillet {

namespace {

constexpr int kPaddingX = 9;
constexpr int kPaddingY = 6;
constexpr int kMaxWidth = 360;
constexpr int kShowMs = 8000;

// There is one tip per process. If it is destroyed, the QPointer becomes null and the next
// ShowText makes a new one.
QPointer<FXToolTip>& Tip() {
    static QPointer<FXToolTip> tip;
    return tip;
}

class FXToolTipFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || !widget->isWidgetType())
                return false;
            const QString text = widget->toolTip();
            if (text.isEmpty())
                return false;
            FXToolTip::ShowText(static_cast<QHelpEvent*>(event)->globalPos(), text, widget);
            // Returning true stops the default tool tip. Empty text returns false, so the widget's
            // normal handling runs.
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // Events of the tip window itself never hide it.
            if (watched != Tip().data())
                FXToolTip::HideText();
            break;
        default:
            break;
        }
        return false;
    }
};

QPointer<FXToolTipFilter>& Filter() {
    static QPointer<FXToolTipFilter> filter;
    return filter;
}

} // namespace

// A top-level window with no parent. It is shown without activation so the window under the
// pointer keeps focus, and it ignores the mouse.
FXToolTip::FXToolTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      FXKitControl(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void FXToolTip::Install() {
    // Repeated calls do nothing. The filter is parented to the application, so it goes with it,
    // after which Installed reports false.
    if (Filter() || !qApp)
        return;
    Filter() = new FXToolTipFilter(qApp);
    qApp->installEventFilter(Filter());
}

bool FXToolTip::Installed() {
    return !Filter().isNull();
}

FXToolTip* FXToolTip::Current() {
    FXToolTip* tip = Tip().data();
    return tip && tip->isVisible() ? tip : nullptr;
}

void FXToolTip::HideText() {
    if (FXToolTip* tip = Tip().data())
        tip->hide();
}

void FXToolTip::ShowText(const QPoint& globalPos, const QString& text, QWidget* widget) {
    // Empty text hides any shown tip instead of showing an empty one.
    if (text.isEmpty()) {
        HideText();
        return;
    }
    if (!Tip())
        Tip() = new FXToolTip();
    FXToolTip* tip = Tip().data();
    tip->owner_ = widget;
    tip->SetText(text);
    tip->resize(tip->sizeHint());
    // Below and right of the pointer, kept on the screen.
    QPoint pos = globalPos + QPoint(2, 20);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // QRect::right is the last pixel. Example: area 0..1919, tip width 200, pointer x 1800
        // gives x 1802, which is past 1919, so x becomes 1719. A tip that would run off the bottom
        // is flipped above the pointer with a 4 px gap. The top-left clamp then wins over both.
        if (pos.x() + tip->width() > area.right())
            pos.setX(area.right() - tip->width());
        if (pos.y() + tip->height() > area.bottom())
            pos.setY(globalPos.y() - tip->height() - 4);
        pos.setX(qMax(area.left(), pos.x()));
        pos.setY(qMax(area.top(), pos.y()));
    }
    tip->move(pos);
    tip->show();
    tip->raise();
    tip->update();
    // The timer restarts on every show, so each new text gets the full display time.
    tip->hideTimer_.start(kShowMs);
}

void FXToolTip::SetText(const QString& text) {
    text_ = text;
    // The size hint depends on the text, so the layout is told it changed.
    updateGeometry();
    update();
}

QColor FXToolTip::BackgroundColor() const {
    const FXCompleteColorSets& set = ThemeManager().ToolTipColorSet();
    return ToQColor(ThemeManager().DarkTheme() ? set.DarkBackGround() : set.LightBackGround());
}

QColor FXToolTip::TextColor() const {
    const FXCompleteColorSets& set = ThemeManager().ToolTipColorSet();
    return ToQColor(ThemeManager().DarkTheme() ? set.DarkForeGround() : set.LightForeGround());
}

QSize FXToolTip::sizeHint() const {
    // The text wraps at the maximum width. The tall box only bounds the measurement.
    const QRect r =
        fontMetrics().boundingRect(QRect(0, 0, kMaxWidth, 10000), Qt::TextWordWrap, text_);
    return {r.width() + 2 * kPaddingX + 2, r.height() + 2 * kPaddingY + 2};
}

void FXToolTip::paintEvent(QPaintEvent*) {
    // Only the border comes from the control colours; the fill and the text use the tool-tip set.
    const FXControlColors c = Colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.Border, 1));
    p.setBrush(BackgroundColor());
    // The half-pixel inset puts the one-pixel border on whole pixels inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(TextColor());
    p.drawText(rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY),
               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text_);
}

} // namespace quillet
