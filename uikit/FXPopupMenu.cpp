/*
 * Builds a themed QMenu whose items keep an icon-font glyph as a dynamic action property. Because
 * of that, the icon pixmaps painted in the current colours can be redone on every aboutToShow and
 * whenever the theme is applied again. ApplyTheme turns the border, radius and flat settings into
 * one style sheet. showEvent starts a self-deleting animation that fades the window in or grows a
 * mask from the top, and opening_ tracks it so Animating can report it and the next show can stop
 * it.
 */
#include "uikit/FXPopupMenu.h"

#include "uikit/FXColor.h"
#include "uikit/FXGlyphs.h"

#include <QActionGroup>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

namespace quillet {

namespace {

constexpr char kGlyphProperty[] = "FXGlyph";
constexpr int kAnimationMs = 180;

// Formats the colour as an rgba() value for the style sheet, each channel as its 0-255 integer.
QString Rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QIcon GlyphIcon(const QString& glyph, const FXControlColors& c) {
    QIcon icon;
    const struct {
        QIcon::Mode mode;
        QColor color;
    } modes[] = {{QIcon::Normal, c.Foreground},
                 {QIcon::Active, c.Foreground},
                 {QIcon::Disabled, c.DisabledForeground}};
    // Paints the glyph at 16 and 32 pixels for each mode, so QIcon can pick the size nearest the
    // one asked for; Active reuses the normal colour.
    for (const auto& m : modes) {
        for (const int side : {16, 32}) {
            QPixmap pm(side, side);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            FXGlyphs::Draw(p, QRectF(0, 0, side, side), glyph, m.color, c.IconFont);
            p.end();
            icon.addPixmap(pm, m.mode);
        }
    }
    return icon;
}

} // namespace

FXPopupMenu::FXPopupMenu(QWidget* parent) : QMenu(parent), FXKitControl(this) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // The window itself is transparent, so the style sheet's rounded corners show no square edges
    // behind them.
    setAttribute(Qt::WA_TranslucentBackground);
    connect(this, &QMenu::aboutToShow, this, &FXPopupMenu::RefreshIcons);
    ApplyTheme();
}

QAction* FXPopupMenu::AddItem(const QString& text, const QString& glyph) {
    QAction* action = addAction(text);
    SetItemGlyph(action, glyph);
    return action;
}

// The submenu copies this menu's four look settings only at creation, so later changes here do not
// reach it. It is a child of this menu and is deleted with it.
FXPopupMenu* FXPopupMenu::AddSubMenu(const QString& text, const QString& glyph) {
    auto* sub = new FXPopupMenu(this);
    sub->setTitle(text);
    sub->SetAnimationType(animation_);
    sub->SetEnableBorder(enableBorder_);
    sub->SetEnableRadius(enableRadius_);
    sub->SetFlatMenu(flat_);
    QAction* action = addMenu(sub);
    SetItemGlyph(action, glyph);
    return sub;
}

QAction* FXPopupMenu::AddRadioItem(const QString& text, bool checked) {
    // All radio items of one menu share this group, which is created on first use; a QActionGroup
    // is exclusive by default.
    if (!radioGroup_)
        radioGroup_ = new QActionGroup(this);
    QAction* action = addAction(text);
    action->setCheckable(true);
    action->setChecked(checked);
    radioGroup_->addAction(action);
    return action;
}

void FXPopupMenu::SetItemGlyph(QAction* action, const QString& glyph) {
    if (!action)
        return;
    action->setProperty(kGlyphProperty, glyph);
    // Being static, this has no control to ask for colours, so it uses the colours current at the
    // time.
    if (glyph.isEmpty())
        action->setIcon(QIcon());
    else
        action->setIcon(GlyphIcon(glyph, FXControlColors::Current()));
}

QString FXPopupMenu::ItemGlyph(const QAction* action) {
    return action ? action->property(kGlyphProperty).toString() : QString();
}

void FXPopupMenu::SetEnableBorder(bool value) {
    enableBorder_ = value;
    ApplyTheme();
}

void FXPopupMenu::SetEnableRadius(bool value) {
    enableRadius_ = value;
    ApplyTheme();
}

void FXPopupMenu::SetFlatMenu(bool value) {
    flat_ = value;
    ApplyTheme();
}

void FXPopupMenu::SetAnimationTypeValue(int value) {
    // Integers outside Instant..Square leave the animation unchanged.
    if (value >= int(FXAnimateSelection::Instant) && value <= int(FXAnimateSelection::Square))
        animation_ = FXAnimateSelection(value);
}

bool FXPopupMenu::Animating() const {
    // The animation deletes itself when it stops, and the QPointer then becomes null.
    return opening_ && opening_->state() == QAbstractAnimation::Running;
}

void FXPopupMenu::RefreshIcons() {
    // Icons are pictures in the colours of the moment; redo them for the current theme.
    const FXControlColors c = Colors();
    for (QAction* action : actions()) {
        const QString glyph = ItemGlyph(action);
        if (!glyph.isEmpty())
            action->setIcon(GlyphIcon(glyph, c));
    }
}

void FXPopupMenu::ApplyTheme() {
    const FXControlColors c = Colors();
    // A flat menu is one plain colour; otherwise the surface is lifted off the window a bit.
    const QColor surface = flat_ ? c.Background : c.Interior;
    // If the hover face matched the surface, a hovered item would not stand out, so the press face
    // is used instead.
    const QColor hover = c.FaceHover == surface ? c.FacePress : c.FaceHover;
    const int radius = enableRadius_ ? 8 : 0;
    const QString border =
        enableBorder_ ? QStringLiteral("1px solid %1").arg(Rgba(c.Border)) : QStringLiteral("none");
    // The arguments fill in order: the three strings %1 to %3, then the menu radius %4, the item
    // radius %5, and the colours %6 to %8.
    setStyleSheet(QStringLiteral("QMenu { background: %1; color: %2; border: %3; "
                                 "border-radius: %4px; padding: 4px; }"
                                 "QMenu::item { padding: 7px 28px 7px 12px; border-radius: %5px; "
                                 "background: transparent; }"
                                 "QMenu::item:selected { background: %6; }"
                                 "QMenu::item:disabled { color: %7; }"
                                 "QMenu::icon { padding-left: 8px; }"
                                 "QMenu::separator { height: 1px; background: %8; "
                                 "margin: 4px 2px; }"
                                 "QMenu::indicator { width: 14px; height: 14px; "
                                 "padding-left: 6px; }")
                      .arg(Rgba(surface), Rgba(c.Foreground), border)
                      .arg(radius)
                      .arg(enableRadius_ ? 4 : 0)
                      .arg(Rgba(hover), Rgba(c.DisabledForeground), Rgba(c.Border)));
    // A hidden menu gets its icons redone on aboutToShow instead.
    if (isVisible())
        RefreshIcons();
}

void FXPopupMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    // Any earlier run is stopped, which deletes it, and the mask and opacity are reset, so a
    // reopened menu never keeps a half-open state.
    if (opening_)
        opening_->stop();
    clearMask();
    setWindowOpacity(1.0);
    if (animation_ == FXAnimateSelection::Instant)
        return;
    auto* anim = new QVariantAnimation(this);
    anim->setDuration(kAnimationMs);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setEasingCurve(animation_ == FXAnimateSelection::Square ? QEasingCurve::OutQuad
                                                                  : QEasingCurve::Linear);
    // Copied, so a running animation keeps its effect even if animation_ changes meanwhile.
    const FXAnimateSelection kind = animation_;
    connect(anim, &QVariantAnimation::valueChanged, this, [this, kind](const QVariant& v) {
        const double t = v.toDouble();
        if (kind == FXAnimateSelection::Opacity) {
            setWindowOpacity(t);
        } else {
            // The menu unrolls from its top edge.
            const int h = qMax(1, qRound(height() * t));
            setMask(QRegion(0, 0, width(), h));
        }
    });
    connect(anim, &QVariantAnimation::finished, this, [this] {
        clearMask();
        setWindowOpacity(1.0);
    });
    opening_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace quillet
