#pragma once

#include "uikit/FXKitControl.h"

#include <QImage>
#include <QWidget>

namespace quillet {

// How a translucent backdrop is drawn: None is the plain look (one flat colour); the others
// imitate a frosted material over the desktop, tinted by the theme.
enum class FXBlurVersion { None, WallpaperBlurred, Screenshot, Transparent };

// The translucent backdrop behind sidebars, title strips and editor columns. The window
// system does not blur what lies behind a window here, so the material is imitated: the
// window colour, a soft accent-tinted gradient and a fine grain. Version None draws the
// plain window colour, as when translucency is switched off.
class FXBlurMaterial : public QWidget, public FXKitControl {
    Q_OBJECT
public:
    explicit FXBlurMaterial(QWidget* parent = nullptr);

    FXBlurVersion Version() const { return version_; }
    void SetVersion(FXBlurVersion version);
    bool Plain() const { return version_ == FXBlurVersion::None; }

    // Which surface colour the material is based on.
    FXBackgroundColor BackgroundKind() const { return kind_; }
    void SetBackgroundKind(FXBackgroundColor kind);

    // The flat colour the plain look uses.
    QColor BaseColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void ApplyTheme() override { grain_ = QImage(); }

private:
    const QImage& Grain();

    FXBlurVersion version_ = FXBlurVersion::WallpaperBlurred;
    FXBackgroundColor kind_ = FXBackgroundColor::Background;
    QImage grain_;
};

} // namespace quillet
