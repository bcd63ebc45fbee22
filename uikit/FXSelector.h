#pragma once

#include "uikit/FXKitControl.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

namespace quillet {

// A row of mutually exclusive choices drawn as one segmented bar (the appearance switch
// "System / Light / Dark"). The accent pill slides to the chosen segment.
class FXSelector : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXSelector(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    // Replaces the choices; the selection stays when it still names one, else becomes -1.
    void SetItems(const QStringList& items);

    // -1 for none. Values outside -1..count-1 are ignored.
    int SelectedItem() const { return selected_; }
    void SetSelectedItem(int index);

    bool Animated() const { return animated_; }
    void SetAnimated(bool value) { animated_ = value; }

    // Segment under a point of the control, or -1.
    int ItemAt(const QPoint& pos) const;
    QRectF ItemRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The selection changed, by the user or from code.
    void Changed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Select(int index, bool animate);

    QStringList items_;
    int selected_ = -1;
    int hovered_ = -1;
    int pressed_ = -1;
    bool animated_ = true;
    qreal pillPos_ = -1; // segment position of the pill, fractional while sliding
    QPointer<QVariantAnimation> slide_;
};

} // namespace quillet
