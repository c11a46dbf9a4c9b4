#pragma once

#include "game/meta/CollectionTile.hpp"

namespace spritz {

// A tile of the holiday popup: later collections locked, the current one
// with its progress (a tap plays its next level), finished ones at 100 %
// (a tap opens their preview).
class HolidayItem : public CollectionTile {
  public:
    TileLook Look() const override;
    bool Answers() const override;
    void OnClick() override;
};

} // namespace spritz
