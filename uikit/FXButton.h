#pragma once

#include "uikit/FXKitControl.h"
#include "uikit/FXPopupMenu.h"

#include <QAbstractButton>
#include <QPointer>

namespace quillet {

enum class FXButtonKind {
    Normal, // a raised face with a border
    Accent, // filled with the accent: the window's main action
    Flat,   // no face until hovered
    Link,   // accent-coloured text, underlined while hovered, hand cursor
};

// The kit's push button: a caption with an optional glyph, drawn in one of the kinds above.
// As a toggle (SetToggle) each click flips its state and it shows its alternate caption and
// glyph while on. With a drop-down menu a click opens the menu below the button instead.
class FXButton : public QAbstractButton, public FXKitControl {
    Q_OBJECT
public:
    explicit FXButton(QWidget* parent = nullptr);
    FXButton(const QString& text, const QString& glyph, QWidget* parent = nullptr);

    FXButtonKind Kind() const { return kind_; }
    void SetKind(FXButtonKind kind);

    // Glyph of the icon font (one code point such as u"\uE710"), drawn before the caption.
    QString Glyph() const { return glyph_; }
    void SetGlyph(const QString& glyph);

    bool Toggle() const { return isCheckable(); }
    void SetToggle(bool toggle) { setCheckable(toggle); }
    // Caption and glyph shown while a toggle is on; empty keeps the normal ones.
    void SetCheckedText(const QString& text);
    void SetCheckedGlyph(const QString& glyph);
    // The checked look without toggling on click (a search button marking an active filter).
    bool ShowChecked() const { return showChecked_; }
    void SetShowChecked(bool value);

    bool EnableBorder() const { return enableBorder_; }
    void SetEnableBorder(bool value);
    bool EnableRadius() const { return enableRadius_; }
    void SetEnableRadius(bool value);
    int Radius() const { return radius_; }
    void SetRadius(int value);

    // A small accent bar at the start edge marking the current item of a list of buttons.
    bool AccentPill() const { return accentPill_; }
    void SetAccentPill(bool value);

    Qt::Alignment TextAlignment() const { return alignment_; }
    void SetTextAlignment(Qt::Alignment alignment);

    FXPopupMenu* DropDownMenu() const { return menu_; }
    void SetDropDownMenu(FXPopupMenu* menu);
    // Opens the drop-down menu now (what a click does).
    void OpenDropDown();

    // Caption and glyph in force (the alternate ones while a toggle is on).
    QString CurrentText() const;
    QString CurrentGlyph() const;
    FXControlState State() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Just before the drop-down menu opens; handlers may rebuild it.
    void DropDownOpening();

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowDropDown();

    FXButtonKind kind_ = FXButtonKind::Normal;
    QString glyph_;
    QString checkedText_;
    QString checkedGlyph_;
    bool showChecked_ = false;
    bool enableBorder_ = true;
    bool enableRadius_ = true;
    int radius_ = 4;
    bool accentPill_ = false;
    bool hovered_ = false;
    bool keyboardFocus_ = false;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    QPointer<FXPopupMenu> menu_;
};

} // namespace quillet
