#pragma once

#include <QAbstractButton>

namespace quillet {

// The push button of the kit's dialogs: plain or accent (Highlight), with an optional glyph
// before its caption. Space or a click presses it; Enter is left to the dialog, which decides
// whether Enter answers.
class FXDialogButton : public QAbstractButton {
    Q_OBJECT
public:
    FXDialogButton(const QString& text, const QString& fontIcon, bool highlight,
                   QWidget* parent = nullptr);

    bool Highlight() const { return highlight_; }
    QString FontIcon() const { return fontIcon_; }
    // Caption + 20, or caption + 1.25 x text height + 25 with a glyph; at least 110.
    int DynamicWidth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString fontIcon_;
    bool highlight_;
    bool hover_ = false;
};

} // namespace quillet
