/*
 * Keeps a line edit holding a whole number between min_ and max_. The validator strips unwanted
 * characters as they are typed, Value() reads and clamps the text, and Normalize() writes the
 * clamped number back when editing ends, focus leaves or the range changes. Every text change
 * reaches CheckChanged, which compares with lastValue_, so ValueChanged fires once for each real
 * change of the clamped number.
 */
#include "uikit/FXNumberEdit.h"

#include <QKeyEvent>
#include <QValidator>
#include <QWheelEvent>
#include <limits>

namespace quillet {

namespace {

// Digits, plus one leading minus sign when the owner allows negative numbers; anything else is
// dropped rather than refusing the whole input.
class FXIntegerValidator : public QValidator {
public:
    FXIntegerValidator(const FXNumberEdit* edit)
        : QValidator(const_cast<FXNumberEdit*>(edit)), edit_(edit) {}
    // Filters rather than rejects. For input "1a2" with the cursor at 3, out becomes "12" and one
    // dropped character lay before the cursor, so pos becomes 2. A lone minus is reported
    // Intermediate because it starts a number but is not one yet.
    State validate(QString& input, int& pos) const override {
        const bool negative = edit_->MinValue() < 0;
        QString out;
        out.reserve(input.size());
        int removedBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar ch = input.at(i);
            // A minus survives only as the first kept character, so "-5-" becomes "-5".
            const bool keep = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
                              (negative && ch == QLatin1Char('-') && out.isEmpty());
            if (keep)
                out += ch;
            else if (i < pos)
                ++removedBeforeCursor;
        }
        if (out.size() != input.size()) {
            input = out;
            pos = qBound(0, pos - removedBeforeCursor, int(input.size()));
        }
        return input == QLatin1String("-") ? Intermediate : Acceptable;
    }

private:
    const FXNumberEdit* edit_;
};

} // namespace

FXNumberEdit::FXNumberEdit(QWidget* parent) : FXEdit(parent) {
    InstallFilter(new FXIntegerValidator(this));
    setText(QStringLiteral("0"));
    lastValue_ = Value();
    // Connected after the initial setText, so construction emits no ValueChanged.
    connect(this, &QLineEdit::textChanged, this, &FXNumberEdit::CheckChanged);
    connect(this, &QLineEdit::editingFinished, this, &FXNumberEdit::Normalize);
}

void FXNumberEdit::SetRange(qint64 minValue, qint64 maxValue) {
    if (minValue > maxValue)
        std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    Normalize();
}

qint64 FXNumberEdit::Value() const {
    const QString t = text();
    if (t.isEmpty() || t == QLatin1String("-"))
        return qBound(min_, qint64(0), max_);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) // too many digits for the type: it passed one of the limits
        return t.startsWith(QLatin1Char('-')) ? min_ : max_;
    return qBound(min_, v, max_);
}

void FXNumberEdit::SetValue(qint64 value) {
    const QString t = QString::number(qBound(min_, value, max_));
    if (t != text())
        setText(t);
}

void FXNumberEdit::StepBy(qint64 steps) {
    const qint64 v = Value();
    // Saturate instead of overflowing near the limits of the type.
    const long double target =
        static_cast<long double>(v) +
        static_cast<long double>(steps) * static_cast<long double>(increment_);
    qint64 next = v;
    // Example: with range 0..100, value 95 and increment 10, one step gives a target of 105, which
    // is at or past max_, so the result is 100.
    if (target >= static_cast<long double>(max_))
        next = max_;
    else if (target <= static_cast<long double>(min_))
        next = min_;
    else
        next = static_cast<qint64>(target);
    SetValue(next);
}

void FXNumberEdit::Normalize() {
    const QString t = QString::number(Value());
    if (t != text())
        setText(t);
    CheckChanged();
}

void FXNumberEdit::CheckChanged() {
    const qint64 v = Value();
    if (v == lastValue_)
        return;
    lastValue_ = v;
    Q_EMIT ValueChanged(v);
}

void FXNumberEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    FXEdit::keyPressEvent(event);
}

void FXNumberEdit::wheelEvent(QWheelEvent* event) {
    // Without focus the event is ignored, so the wheel scrolls whatever contains the field instead
    // of changing the number.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Deltas under 120 give zero steps, but the event is still accepted.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        StepBy(steps);
    event->accept();
}

void FXNumberEdit::focusOutEvent(QFocusEvent* event) {
    Normalize();
    FXEdit::focusOutEvent(event);
}

} // namespace quillet
