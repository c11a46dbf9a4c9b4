/*
 * Holds rules that level components call as free functions without state of their own. Input
 * checks decide whether a press belongs to the level, KeySlotPoint carries a HUD position through
 * screen space to a world plane, and StoreLevelWon saves progress by game mode. What they need
 * comes from the arguments, the links and the engine's current objects.
 */
#include "game/gameplay/LevelRules.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/core/KeyString.hpp"
#include "game/core/Saturating.hpp"
#include "game/gameplay/WaterSplash.hpp"

namespace spritz {

// The stage picks the one threshold tested: a gain above all three at stage 0 still returns 0.
// Only the first threshold accepts an equal gain.
std::optional<int> MoveCheer(float gain, int stage) {
    if (gain >= GlobalConfig::COOL_SCORE && stage == 0) {
        return 0;
    }
    if (gain > GlobalConfig::GREAT_SCORE && stage == 1) {
        return 1;
    }
    if (gain > GlobalConfig::PERFECT_SCORE && stage == 2) {
        return 2;
    }
    return std::nullopt;
}

bool InterfaceSelected() {
    engine::EventSystem* events = engine::EventSystem::Current();
    // Without an event system nothing counts as selected.
    return events != nullptr && events->selected() != nullptr;
}

bool PressAccepted(bool touching) {
    engine::EventSystem* events = engine::EventSystem::Current();
    const bool overInterface = events != nullptr && events->IsPointerOverUI();
    return engine::Input::GetPointerDown() && !touching && !overInterface && !InterfaceSelected();
}

engine::Vec3 PressedTouchDelta() {
    // Whole-number division: a screen 1920 high gives 320 here and 192 after a release.
    return {0.0f, static_cast<float>(engine::Screen::height() / 6), 0.0f};
}

engine::Vec3 ReleasedTouchDelta() {
    return {0.0f, static_cast<float>(engine::Screen::height() / 10), 0.0f};
}

std::optional<engine::Vec3> KeySlotPoint(WaterSplashLinks& links, const SplashPlane& plane,
                                         bool logScreenPoint) {
    engine::Canvas* canvas = links.MainCanvas();
    const std::optional<engine::Vec2> slot = links.KeyPosition();
    engine::Camera* camera = engine::Camera::main();
    if (canvas == nullptr || !slot || camera == nullptr) {
        return std::nullopt;
    }
    const engine::Vec3 sp = WaterSplash::CanvasPointToScreenPointTopRight(*canvas, *slot);
    if (logScreenPoint) {
        engine::Log::Debug("SP ({:.1f}, {:.1f}, {:.1f})", sp.x, sp.y, sp.z);
    }
    const engine::Ray ray = camera->ScreenPointToRay({sp.x, sp.y});
    float enter = 0.0f;
    // The camera's ray may miss the plane; callers then get no point and must choose their own.
    if (!plane.Raycast(ray, enter)) {
        return std::nullopt;
    }
    return ray.GetPoint(enter);
}

void StoreLevelWon(WaterSplashLinks& links) {
    // Normal and daily progress have separate keys, each set to one past the level the links
    // report, not the stored value.
    switch (links.CurrentMode()) {
    case GAME_MODE::Normal:
        engine::Prefs::SetInt(KeyString::KEY_PLAYER_LEVEL, SaturatingAdd(links.PlayerLevel(), 1));
        break;
    case GAME_MODE::Daily:
        engine::Prefs::SetInt(KeyString::KEY_CURRENT_DAILY_LEVEL,
                              SaturatingAdd(links.CurrentDailyLevel(), 1));
        break;
    case GAME_MODE::Holiday:
        links.OnHolidayLevelComplete();
        break;
    }
}

} // namespace spritz
