/*
 * Keeps a string list and draws each entry as one left-aligned, vertically centred line over the
 * base item painting. Every change goes through StringsChanged, which sets ItemCount to the number
 * of strings and repaints. Tiles span the full line and are 40 pixels high.
 */
#include "uikit/FXLinearStringsList.h"

#include "uikit/FXColor.h"

#include <QPainter>

namespace quillet {

FXLinearStringsList::FXLinearStringsList(QWidget* parent) : FXCustomLinearDrawList(parent) {
    SetFullLine(true);
    SetItemHeight(40);
}

void FXLinearStringsList::StringsChanged() {
    SetItemCount(int(strings_.size()));
    // An edit that keeps the count changes no layout, but its text must still show.
    update();
}

void FXLinearStringsList::SetItems(const QStringList& items) {
    strings_ = items;
    StringsChanged();
}

void FXLinearStringsList::SetItem(int index, const QString& text) {
    // An out-of-range index is ignored, with no change and no repaint.
    if (index < 0 || index >= strings_.size())
        return;
    strings_[index] = text;
    StringsChanged();
}

void FXLinearStringsList::AddItem(const QString& text) {
    strings_.append(text);
    StringsChanged();
}

void FXLinearStringsList::InsertItem(int index, const QString& text) {
    // The index is clamped rather than rejected: -5 inserts at the front, and 99 in a 3-item list
    // appends.
    strings_.insert(qBound(qsizetype(0), qsizetype(index), strings_.size()), text);
    StringsChanged();
}

void FXLinearStringsList::DeleteItem(int index) {
    if (index < 0 || index >= strings_.size())
        return;
    strings_.removeAt(index);
    StringsChanged();
}

void FXLinearStringsList::ClearItems() {
    strings_.clear();
    StringsChanged();
}

void FXLinearStringsList::SetItemMargins(const QMargins& value) {
    itemMargins_ = value;
    update();
}

void FXLinearStringsList::PaintItem(QPainter& canvas, int index, const QRect& rect) {
    FXCustomLinearDrawList::PaintItem(canvas, index, rect);
    canvas.setFont(font());
    canvas.setPen(ToQColor(DrawColors().ForeGround()));
    // Item() returns an empty string for an index past the list, so such an index paints an empty
    // line.
    canvas.drawText(rect.marginsRemoved(itemMargins_),
                    Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Item(index));
}

} // namespace quillet
