#pragma once

#include "uikit/FXKitControl.h"

#include <QImage>
#include <QWidget>

namespace quillet {

enum class FXImageScale {
    Fit,     // whole picture visible, aspect kept
    Fill,    // covers the control, aspect kept, overflow cropped
    Stretch, // covers the control exactly
    Center,  // natural size, centred
};

// Shows a picture (a cover, a logo) or, without one, a glyph of the icon font. With neither it
// draws nothing, so whatever lies behind (a "No cover art." text) shows through.
class FXIconView : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXIconView(QWidget* parent = nullptr);

    QImage Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    void ClearPicture() { SetPicture(QImage()); }
    bool Empty() const { return picture_.isNull() && glyph_.isEmpty(); }

    QString Glyph() const { return glyph_; }
    void SetGlyph(const QString& glyph);
    bool AccentGlyph() const { return accentGlyph_; }
    void SetAccentGlyph(bool value);

    FXImageScale Scale() const { return scale_; }
    void SetScale(FXImageScale scale);
    qreal Opacity() const { return opacity_; }
    void SetOpacity(qreal value);

    // Where the picture is drawn inside a control of the given size.
    static QRectF PictureRect(const QSizeF& picture, const QSizeF& area, FXImageScale scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QString glyph_;
    bool accentGlyph_ = false;
    FXImageScale scale_ = FXImageScale::Fit;
    qreal opacity_ = 1.0;
};

} // namespace quillet
