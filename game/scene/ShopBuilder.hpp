#pragma once

namespace engine {
class GameObject;
}

namespace spritz {

struct LevelCatalog;
class PlayScene;
class Theme;

// The tool shop: the money, the equipped tool's preview, every tool on pages
// of nine tiles with dots and page buttons, the random unlock with its price
// and the money video. `catalog` (may be null) is checked for a tile per tool id.
void BuildShop(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene,
               const LevelCatalog* catalog);

} // namespace spritz
