/*
 * Implements the kit's text field. It paints its own rounded face and lower edge, then lets the
 * base class draw the text and cursor over a transparent base. Its colours come from the kit theme
 * through the palette. InstallFilter swaps validators, disposes of one the field owns, and runs
 * the new one over the current text, so text already in the field obeys it too.
 */
#include "uikit/FXEdit.h"

#include "uikit/FXPopupMenu.h"
#include "uikit/FXThemeManager.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPainterPath>
#include <QValidator>

namespace quillet {

namespace {

// Keeps the digits and drops everything else, so a paste of "12a3" gives "123" instead of
// being refused as a whole.
class FXDigitsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rebuilds the input from digits only and counts the characters dropped before the cursor, so
    // the cursor stays behind the same kept digit. For example, "1a2" with pos 2 gives "12" with
    // pos 1. The result is always Acceptable, since anything offending is already gone.
    State validate(QString& input, int& pos) const override {
        QString digits;
        digits.reserve(input.size());
        int removedBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (input.at(i) >= QLatin1Char('0') && input.at(i) <= QLatin1Char('9'))
                digits += input.at(i);
            else if (i < pos)
                ++removedBeforeCursor;
        }
        // The input and cursor are rewritten only when something was dropped.
        if (digits.size() != input.size()) {
            input = digits;
            pos = qBound(0, pos - removedBeforeCursor, int(input.size()));
        }
        return Acceptable;
    }
};

} // namespace

FXEdit::FXEdit(QWidget* parent) : QLineEdit(parent), FXKitControl(this) {
    setFrame(false);
    setAttribute(Qt::WA_Hover);
    setTextMargins(10, 0, 10, 0);
    ApplyTheme();
}

void FXEdit::SetNumbersOnly(bool value) {
    numbersOnly_ = value;
    // Turning the option off installs null, which removes the previous filter.
    InstallFilter(value ? new FXDigitsValidator(this) : nullptr);
}

void FXEdit::InstallFilter(QValidator* validator) {
    // The old validator may only be deleted if this field owns it, that is, if it is parented to
    // this field; one owned by a caller is left alone.
    QValidator* old = const_cast<QValidator*>(this->validator());
    setValidator(validator);
    if (old && old->parent() == this)
        old->deleteLater();
    if (validator) {
        // Apply the filter to what the field already holds.
        QString current = text();
        int pos = cursorPosition();
        validator->validate(current, pos);
        // setText runs only when the filter changed something, so unchanged text keeps its cursor
        // and undo state.
        if (current != text())
            setText(current);
    }
}

QSize FXEdit::sizeHint() const {
    const QSize base = QLineEdit::sizeHint();
    // The field is at least 160 pixels wide and the font height plus 14 pixels tall.
    return {qMax(base.width(), 160), qMax(base.height(), fontMetrics().height() + 14)};
}

void FXEdit::ApplyTheme() {
    const FXControlColors c = Colors();
    QPalette pal = palette();
    pal.setColor(QPalette::Text, c.Foreground);
    pal.setColor(QPalette::Disabled, QPalette::Text, c.DisabledForeground);
    QColor hint = c.Foreground;
    hint.setAlpha(140);
    pal.setColor(QPalette::PlaceholderText, hint);
    pal.setColor(QPalette::Highlight, c.Accent);
    pal.setColor(QPalette::HighlightedText, c.AccentText);
    // A transparent base lets the face drawn in paintEvent show through the base class's painting.
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
}

void FXEdit::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QLineEdit::enterEvent(event);
}

void FXEdit::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QLineEdit::leaveEvent(event);
}

void FXEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The field's usual commands (undo, cut, copy, paste, select all) in the kit's menu.
    auto* menu = new FXPopupMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu is reparented under the popup, so its actions live as long as the popup
    // and are destroyed with it when it closes.
    QMenu* standard = createStandardContextMenu();
    standard->setParent(menu, standard->windowFlags());
    for (QAction* action : standard->actions())
        menu->addAction(action);
    ThemeManager().ProcessSystemMenu(menu);
    menu->popup(event->globalPos());
    event->accept();
}

void FXEdit::paintEvent(QPaintEvent* event) {
    {
        const FXControlColors c = Colors();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A half-pixel inset keeps the 1-pixel antialiased border sharp.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor face =
            hasFocus() ? c.Interior : (hovered_ && isEnabled() ? c.FaceHover : c.FaceNone);
        // On dark themes a focused field uses the background darkened by a factor of 115 instead
        // of the interior colour.
        if (hasFocus() && c.Dark)
            face = c.Background.darker(115);
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        p.fillPath(path, face);
        p.setPen(QPen(c.Border, 1));
        p.drawPath(path);
        // The lower edge: a hairline at rest, a 2-pixel accent bar with focus.
        p.save();
        // Clipping to the rounded path makes the lower edge follow the corners.
        p.setClipPath(path);
        if (hasFocus())
            p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2.5), c.Accent);
        else
            p.fillRect(QRectF(r.left(), r.bottom() - 0.5, r.width(), 1), c.BorderStrong);
        p.restore();
    }
    // The base class paints the text, selection and placeholder on top of the face.
    QLineEdit::paintEvent(event);
}

} // namespace quillet
