#pragma once

#include "uikit/FXKitControl.h"

#include <QLineEdit>

namespace quillet {

// The kit's one-line text field: a rounded surface whose lower edge turns into an accent bar
// while it has focus, with a hint shown while it is empty. With NumbersOnly every character
// that is not a digit is dropped, whether typed, pasted or set from code.
class FXEdit : public QLineEdit, public FXKitControl {
    Q_OBJECT
public:
    explicit FXEdit(QWidget* parent = nullptr);

    QString TextHint() const { return placeholderText(); }
    void SetTextHint(const QString& hint) { setPlaceholderText(hint); }

    bool NumbersOnly() const { return numbersOnly_; }
    void SetNumbersOnly(bool value);

    QSize sizeHint() const override;

protected:
    void ApplyTheme() override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The validator that keeps only the characters a subclass accepts; null for free text.
    void InstallFilter(QValidator* validator);

private:
    bool numbersOnly_ = false;
    bool hovered_ = false;
};

} // namespace quillet
