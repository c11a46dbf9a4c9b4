// The page's tests read how large the player's tap targets are: every touch
// target that catches the pointer now, with the area it catches the pointer
// over, in CSS pixels.
#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <emscripten/emscripten.h>
#include <string>
#include <vector>

// A JSON list of {"name", "x", "y", "width", "height", "drawnWidth",
// "drawnHeight"}: the centre from the top left, the area that catches the
// pointer and the one drawn; valid until the next call.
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
                const engine::UiRect drawn = graphic->rectTransform().ScreenRect();
                const auto field = [points](const char* name, float pixels) {
                    list += std::string(",\"") + name + "\":" + std::to_string(pixels / points);
                };
                list += (list.size() > 1 ? "," : "") + std::string("{\"name\":\"") +
                        graphic->gameObject().name() + "\"";
                field("x", drawn.center().x);
                field("y", static_cast<float>(engine::Screen::height()) - drawn.center().y);
                field("width", area.width);
                field("height", area.height);
                field("drawnWidth", drawn.width);
                field("drawnHeight", drawn.height);
                list += "}";
            }
        }
    }
    list += "]";
    return list.c_str();
}
