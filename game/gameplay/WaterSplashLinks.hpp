#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "game/core/GameMode.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace spritz {

// Everything the cleaning surface asks of the rest of the game: the level
// controller, the HUD, the nozzle and stream, sound, vibration, remote
// settings and the timed collections. The game's own links (GameLinks())
// reach the scene's single instances and do nothing for one that is absent;
// a test hands in its own to watch the calls.
class WaterSplashLinks {
  public:
    virtual ~WaterSplashLinks() = default;

    // --- level controller ---
    virtual engine::Transform* WaterTransform() = 0;
    virtual engine::RectTransform* AimCircle() = 0;
    virtual GAME_MODE CurrentMode() = 0;
    virtual int PlayerLevel() = 0;
    virtual void UpdateScore(float progress) = 0;
    virtual void OnLevelComplete() = 0;

    // --- timed collections ---
    virtual int CurrentDailyLevel() = 0;
    virtual void OnHolidayLevelComplete() = 0;

    // --- screens ---
    // The canvas of the current UI canvas.
    virtual engine::Canvas* MainCanvas() = 0;
    virtual void HideTutorial() = 0;
    virtual void Cheering(int kind) = 0;
    // The HUD's key slot position, relative to the canvas's top-right corner.
    virtual std::optional<engine::Vec2> KeyPosition() = 0;
    virtual void OnKeyCollected() = 0;

    // --- nozzle and stream ---
    virtual void ShowAim() = 0;
    virtual void HideAim() = 0;
    virtual void SprayOn() = 0;
    virtual void SprayOff() = 0;
    virtual void SetStreamColor(engine::Transform& water, const engine::Color& color) = 0;

    // --- services ---
    virtual void StopBGMusic() = 0;
    virtual void VibrateHeavy() = 0;
    // The remote value "enable_hard_level", when there is one.
    virtual std::optional<std::int64_t> HardLevelSetting() = 0;
};

// The links to the game's own single instances.
std::shared_ptr<WaterSplashLinks> GameLinks();

} // namespace spritz
