#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace spritz {

class PopupInventory;
class Theme;

// The inventory's twelve group tiles, four by three over the card's upper
// part: the group's picture drawn plain and filled with its progress, the
// percentage or the level it opens at, and a lock while it is out of reach.
void AddInventoryTiles(engine::GameObject& panel, const Theme& theme, PopupInventory& inventory);

} // namespace spritz
