#pragma once

class QWidget;

namespace quillet::gallery {

// The gallery page that shows every kit control in its states.
QWidget* CreateControlsPage(QWidget* parent = nullptr);
// The gallery page that shows every icon glyph the programs use.
QWidget* CreateGlyphsPage(QWidget* parent = nullptr);

} // namespace quillet::gallery
