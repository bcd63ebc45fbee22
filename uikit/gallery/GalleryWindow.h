#pragma once

#include "GalleryPageRegistry.h"
#include "uikit/FXForm.h"

#include <vector>

class QStackedWidget;

namespace quillet {
class FXButton;
class FXSelector;
} // namespace quillet

namespace quillet::gallery {

// The gallery's window: the page list on the left, the appearance switch below it and the
// current page on the right.
class GalleryWindow : public FXForm {
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget* parent = nullptr);

    int PageCount() const { return int(pages_.size()); }
    QString PageTitle(int index) const { return pages_[size_t(index)].Title; }
    void ShowPage(int index);
    // The page's widget, or nullptr before it was first shown.
    QWidget* Page(int index) const { return built_[size_t(index)]; }
    // 0 system, 1 light, 2 dark.
    void SetAppearance(int index);

private:
    std::vector<GalleryPageInfo> pages_;
    std::vector<QWidget*> built_;
    std::vector<FXButton*> buttons_;
    QStackedWidget* stack_;
    FXSelector* appearance_;
};

} // namespace quillet::gallery
