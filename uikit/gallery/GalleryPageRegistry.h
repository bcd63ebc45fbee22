#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace quillet::gallery {

// One page of the gallery: its title in the page list, its place (lower first, then by
// title) and how to build it. The page is built once, the first time it is shown.
struct GalleryPageInfo {
    QString Title;
    int Order = 100;
    std::function<QWidget*(QWidget* parent)> Create;
};

// The pages the gallery shows. A page registers itself from its own .cpp with a static
// registration object, so adding a page touches no other file:
//
//   namespace {
//   const quillet::gallery::GalleryPageRegistration registration{
//       QStringLiteral("Controls"), 20, [](QWidget* parent) { return new ControlsPage(parent); }};
//   }
//
// Places in use: Theme 10, Controls 20, Lists 30, Dialogs 40.
class GalleryPageRegistry {
public:
    static void Register(GalleryPageInfo page);
    // Every registered page, by Order and then by Title.
    static std::vector<GalleryPageInfo> Pages();
};

struct GalleryPageRegistration {
    GalleryPageRegistration(QString title, int order,
                            std::function<QWidget*(QWidget* parent)> create) {
        GalleryPageRegistry::Register({std::move(title), order, std::move(create)});
    }
};

} // namespace quillet::gallery
