#include "GalleryPageRegistry.h"

#include <algorithm>

namespace quillet::gallery {

namespace {
// Built on first use: registrations run during static initialisation, in any order.
std::vector<GalleryPageInfo>& Storage() {
    static std::vector<GalleryPageInfo> pages;
    return pages;
}
} // namespace

void GalleryPageRegistry::Register(GalleryPageInfo page) {
    Storage().push_back(std::move(page));
}

std::vector<GalleryPageInfo> GalleryPageRegistry::Pages() {
    std::vector<GalleryPageInfo> pages = Storage();
    std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) {
        return a.Order != b.Order ? a.Order < b.Order : a.Title < b.Title;
    });
    return pages;
}

} // namespace quillet::gallery
