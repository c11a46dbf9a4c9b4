#pragma once

namespace spritz {

class PlayerInfo;

// The player record of the active scene (the level controller's), or null
// when the scene has none. Looked up once and kept while it lives.
PlayerInfo* CurrentPlayer();

} // namespace spritz
