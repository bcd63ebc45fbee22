#pragma once

#include "uikit/FXKitControl.h"
#include "uikit/FXThemeTypes.h"

#include <QMenu>
#include <QPointer>

class QVariantAnimation;

namespace quillet {

// The kit's pop-up menu: a menu drawn in the kit's look whose items may carry an icon-font
// glyph, opening with one of the kit's animations. The theme manager sets its look for the
// menus the kit opens itself (drop-down buttons), through the four properties below.
class FXPopupMenu : public QMenu, public FXKitControl {
    Q_OBJECT
    Q_PROPERTY(int AnimationType READ AnimationTypeValue WRITE SetAnimationTypeValue)
    Q_PROPERTY(bool EnableBorder READ EnableBorder WRITE SetEnableBorder)
    Q_PROPERTY(bool EnableRadius READ EnableRadius WRITE SetEnableRadius)
    Q_PROPERTY(bool FlatMenu READ FlatMenu WRITE SetFlatMenu)
public:
    explicit FXPopupMenu(QWidget* parent = nullptr);

    // Adds an item with a glyph of the icon font (may be empty).
    QAction* AddItem(const QString& text, const QString& glyph = QString());
    // Adds a submenu of the same look.
    FXPopupMenu* AddSubMenu(const QString& text, const QString& glyph = QString());
    // Adds a checkable item that is exclusive with the other radio items of this menu.
    QAction* AddRadioItem(const QString& text, bool checked);
    static void SetItemGlyph(QAction* action, const QString& glyph);
    static QString ItemGlyph(const QAction* action);

    FXAnimateSelection AnimationType() const { return animation_; }
    void SetAnimationType(FXAnimateSelection type) { animation_ = type; }
    bool EnableBorder() const { return enableBorder_; }
    void SetEnableBorder(bool value);
    bool EnableRadius() const { return enableRadius_; }
    void SetEnableRadius(bool value);
    bool FlatMenu() const { return flat_; }
    void SetFlatMenu(bool value);

    // True while the opening animation runs.
    bool Animating() const;

protected:
    void ApplyTheme() override;
    void showEvent(QShowEvent* event) override;

private:
    int AnimationTypeValue() const { return int(animation_); }
    void SetAnimationTypeValue(int value);
    void RefreshIcons();

    FXAnimateSelection animation_ = FXAnimateSelection::Linear;
    bool enableBorder_ = true;
    bool enableRadius_ = true;
    bool flat_ = false;
    QActionGroup* radioGroup_ = nullptr;
    QPointer<QVariantAnimation> opening_;
};

} // namespace quillet
