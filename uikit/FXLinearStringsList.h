#pragma once

#include "uikit/FXCustomLinearDrawList.h"

#include <QMargins>
#include <QStringList>

namespace quillet {

// A linear list of one text line per entry of its own string list. Every change of the
// strings sets ItemCount to their number; a change that keeps the count does not repaint by
// itself, so the owner redraws.
class FXLinearStringsList : public FXCustomLinearDrawList {
    Q_OBJECT
public:
    explicit FXLinearStringsList(QWidget* parent = nullptr);

    const QStringList& Items() const { return strings_; }
    void SetItems(const QStringList& items);
    QString Item(int index) const { return strings_.value(index); }
    void SetItem(int index, const QString& text);
    void AddItem(const QString& text);
    void InsertItem(int index, const QString& text);
    void DeleteItem(int index);
    void ClearItems();

    QMargins ItemMargins() const { return itemMargins_; }
    void SetItemMargins(const QMargins& value);

protected:
    void PaintItem(QPainter& canvas, int index, const QRect& rect) override;

private:
    void StringsChanged();

    QStringList strings_;
    QMargins itemMargins_;
};

} // namespace quillet
