#pragma once

#include <QColor>
#include <QScrollBar>

namespace quillet {

// The scroll bar of a draw list: a thin kit-looking bar that never takes the keyboard focus,
// so that arrow keys keep going to the list.
class FXDrawListScrollBar : public QScrollBar {
    Q_OBJECT
public:
    // Thickness in pixels; the list keeps it out of its client area.
    static constexpr int Thickness = 12;

    explicit FXDrawListScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    void SetColors(const QColor& track, const QColor& thumb, const QColor& thumbHover);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor track_;
    QColor thumb_;
    QColor thumbHover_;
    bool hover_ = false;
};

} // namespace quillet
