#pragma once

class QWidget;

namespace quillet::gallery {

// The gallery page that shows every kit control in its states, and every icon glyph.
QWidget* CreateControlsPage(QWidget* parent = nullptr);

} // namespace quillet::gallery
