#pragma once

#include "uikit/FXCustomLinearDrawList.h"

namespace quillet {

// The linear list whose owner paints each item in OnDrawItem: the card grid, the cover picker.
class FXLinearDrawList : public FXCustomLinearDrawList {
    Q_OBJECT
public:
    using FXCustomLinearDrawList::FXCustomLinearDrawList;
};

} // namespace quillet
