#pragma once

#include "game/meta/CollectionTile.hpp"

#include <string>
#include <string_view>

namespace spritz {

// The label of a daily tile not yet open: day `day` in the way of `language`
// ("第3天" in Chinese, "3日目" in Japanese and Korean order, "Day 3"
// otherwise), `dayText` being the language's text of "ID_DAY".
std::string DayLabel(int day, std::string_view language, const std::string& dayText);

// A tile of the daily popup: a later day shows its label under the lock; the
// current collection its progress (or its day while it waits); a finished
// one 100 % and, tapped, its preview.
class DailyItem : public CollectionTile {
  public:
    TileLook Look() const override;
    bool Answers() const override;
    void OnClick() override;
};

} // namespace spritz
