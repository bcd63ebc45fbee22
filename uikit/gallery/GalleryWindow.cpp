/*
 * Builds the gallery's main window: a fixed-width side panel with one flat button per registered
 * page and the appearance switch, and a stacked widget for the pages. pages_, built_ and buttons_
 * run in parallel by index. built_ starts out all null, and ShowPage fills in each slot with that
 * page's widget the first time the page is chosen. The appearance switch maps its index to a
 * dark-theme mode on the theme manager.
 */
#include "GalleryWindow.h"

#include "uikit/FXButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXSelector.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillet::gallery {

using namespace Qt::StringLiterals;

// pages_ is a sorted copy taken once, so a page registered after this constructor does not appear.
GalleryWindow::GalleryWindow(QWidget* parent)
    : FXForm(parent), pages_(GalleryPageRegistry::Pages()), stack_(new QStackedWidget),
      appearance_(new FXSelector) {
    setWindowTitle(u"Kit gallery"_s);
    resize(1180, 760);

    auto* sidePanel = new QWidget;
    sidePanel->setFixedWidth(240);
    auto* side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(8, 8, 8, 12);
    side->setSpacing(2);
    auto* heading = new FXLabel(u"Kit gallery"_s);
    heading->SetPixelSize(20, QFont::DemiBold);
    heading->setContentsMargins(8, 0, 0, 10);
    side->addWidget(heading);
    for (int i = 0; i < int(pages_.size()); ++i) {
        auto* button = new FXButton(pages_[size_t(i)].Title, QString());
        button->SetKind(FXButtonKind::Flat);
        button->SetTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        connect(button, &QAbstractButton::clicked, this, [this, i] { ShowPage(i); });
        buttons_.push_back(button);
        side->addWidget(button);
        // One null slot per page keeps built_ the same length as pages_, which ShowPage indexes
        // without checking.
        built_.push_back(nullptr);
    }
    side->addStretch(1);
    auto* appearanceTitle = new FXLabel(u"Appearance"_s);
    appearanceTitle->setContentsMargins(4, 0, 0, 4);
    side->addWidget(appearanceTitle);
    appearance_->SetItems({u"System"_s, u"Light"_s, u"Dark"_s});
    appearance_->SetSelectedItem(0);
    side->addWidget(appearance_);
    // Index 0 maps to Auto, 1 to ForceLight and 2 to ForceDark; any other index leaves the theme
    // as it is.
    connect(appearance_, &FXSelector::Changed, this, [](int index) {
        const FXDarkSetting modes[] = {FXDarkSetting::Auto, FXDarkSetting::ForceLight,
                                       FXDarkSetting::ForceDark};
        if (index >= 0 && index < 3)
            ThemeManager().SetDarkThemeMode(modes[index]);
    });

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(sidePanel);
    root->addWidget(stack_, 1);
    // With no registered pages the stack stays empty and no button is marked.
    if (!pages_.empty())
        ShowPage(0);
}

// Builds the page on its first visit, with stack_ as parent, and reuses it later. An index out of
// range does nothing.
void GalleryWindow::ShowPage(int index) {
    if (index < 0 || index >= int(pages_.size()))
        return;
    QWidget*& page = built_[size_t(index)];
    if (!page) {
        page = pages_[size_t(index)].Create(stack_);
        stack_->addWidget(page);
    }
    stack_->setCurrentWidget(page);
    // The current page is marked with the accent pill.
    for (int i = 0; i < int(buttons_.size()); ++i)
        buttons_[size_t(i)]->SetAccentPill(i == index);
}

// Only moves the selector. The mapping from index to theme mode lives in its Changed handler in
// the constructor.
void GalleryWindow::SetAppearance(int index) {
    appearance_->SetSelectedItem(index);
}

} // namespace quillet::gallery
