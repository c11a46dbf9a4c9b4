// The page's tests read how large the player's tap targets are: every touch
// target that catches the pointer now, with the area it catches the pointer
// over, in CSS pixels.
#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

#include <emscripten/emscripten.h>
#include <string>
#include <vector>

// A JSON list of {"name", "width", "height"}, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spritz_touch_targets() {
    static std::string list;
    list = "[";
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (events != nullptr) {
        const float points = engine::Screen::pixelsPerPoint();
        std::vector<engine::Canvas*> canvases;
        engine::Canvas::InDrawOrder(events->scene(), canvases);
        std::vector<engine::Graphic*> graphics;
        for (engine::Canvas* canvas : canvases) {
            canvas->Refresh();
            canvas->GraphicsInDrawOrder(graphics);
            for (const engine::Graphic* graphic : graphics) {
                if (!graphic->Catches() || !engine::EventSystem::IsTouchTarget(*graphic)) {
                    continue;
                }
                const engine::UiRect area = engine::EventSystem::TouchRect(*graphic);
                list += (list.size() > 1 ? "," : "") + std::string("{\"name\":\"") +
                        graphic->gameObject().name() + "\",\"width\":" + std::to_string(area.width / points) +
                        ",\"height\":" + std::to_string(area.height / points) + "}";
            }
        }
    }
    list += "]";
    return list.c_str();
}
