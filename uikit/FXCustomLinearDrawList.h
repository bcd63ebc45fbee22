#pragma once

#include "uikit/FXDrawList.h"
#include "uikit/FXLinearLayout.h"

namespace quillet {

// A draw list whose items are equal tiles flowing along lines that wrap: a grid of cards, a
// column of full-width rows or a row of tiles. Every setter lays the list out again when the
// value changed.
class FXCustomLinearDrawList : public FXDrawList {
    Q_OBJECT
public:
    explicit FXCustomLinearDrawList(QWidget* parent = nullptr);

    FXOrientation Orientation() const { return settings_.Orientation; }
    void SetOrientation(FXOrientation value);
    int ItemWidth() const { return settings_.ItemWidth; }
    // Values of 0 or less are refused.
    void SetItemWidth(int value);
    int ItemHeight() const { return settings_.ItemHeight; }
    void SetItemHeight(int value);
    // Kept for the layouts that store it; lines always wrap.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value) { wrap_ = value; }
    int SpacingRow() const { return settings_.SpacingRow; }
    void SetSpacingRow(int value);
    int SpacingColumn() const { return settings_.SpacingColumn; }
    void SetSpacingColumn(int value);
    FXContentJustify JustifyContent() const { return settings_.JustifyContent; }
    void SetJustifyContent(FXContentJustify value);
    bool FullLine() const { return settings_.FullLine; }
    void SetFullLine(bool value);
    // The tile size after stretching.
    QSize ActualSize() const { return layout_.ActualSize(); }

    // Multiplies the tile size and spacings by a new pixel-density scale factor.
    void ChangeScale(double factor);

    void LayoutPass() override;

protected:
    void ItemVisibilityChanged() override;
    std::vector<int> PaintCandidates() const override;

private:
    void Changed();

    FXLinearLayoutSettings settings_;
    FXLinearLayout layout_;
    bool wrap_ = true;
};

} // namespace quillet
