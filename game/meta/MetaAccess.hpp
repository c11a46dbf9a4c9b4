#pragma once

namespace spritz {

class PopupInventory;

// How the layers above reach the collections.

// The play scene's inventory popup; null without a play scene or when it has none.
PopupInventory* CurrentInventory();

} // namespace spritz
