#include "game/meta/PopupHoliday.hpp"

#include "game/meta/HolidayItem.hpp"

namespace spritz {

void PopupHoliday::OnEnable() {
    Refresh();
}

void PopupHoliday::Refresh() {
    std::vector<CollectionTile*> tiles(m_Items.begin(), m_Items.end());
    for (CollectionTile* tile : tiles) {
        tile->Refresh();
    }
    PlaceHand(m_Hand, tiles);
}

} // namespace spritz
