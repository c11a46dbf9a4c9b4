#pragma once

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "game/core/GameMode.hpp"

#include <cstdint>
#include <optional>

namespace engine {
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace spritz {

// Everything the cleaning surface asks of the rest of the game: the level
// controller, the HUD, the nozzle and stream, sound, vibration, remote
// settings and the timed collections. Each call does nothing (or answers
// "none") here; the play scene hands its level objects links to its single
// instances (game/scene/GameLinks.hpp), and a test may hand in its own to
// watch the calls.
class WaterSplashLinks {
  public:
    virtual ~WaterSplashLinks() = default;

    // --- level controller ---
    virtual engine::Transform* WaterTransform() { return nullptr; }
    virtual engine::RectTransform* AimCircle() { return nullptr; }
    virtual GAME_MODE CurrentMode() { return GAME_MODE::Normal; }
    virtual int PlayerLevel() { return 0; }
    virtual void UpdateScore(float /*progress*/) {}
    virtual void OnLevelComplete() {}

    // --- timed collections ---
    virtual int CurrentDailyLevel() { return 0; }
    virtual void OnHolidayLevelComplete() {}

    // --- screens ---
    // The canvas of the current UI canvas.
    virtual engine::Canvas* MainCanvas() { return nullptr; }
    virtual void HideTutorial() {}
    virtual void Cheering(int /*kind*/) {}
    // The HUD's key slot position, relative to the canvas's top-right corner.
    virtual std::optional<engine::Vec2> KeyPosition() { return std::nullopt; }
    virtual void OnKeyCollected() {}

    // --- nozzle and stream ---
    virtual void ShowAim() {}
    // Tints the aim circle (the water of a paint level stays white).
    virtual void SetAimColor(const engine::Color& /*color*/) {}
    virtual void HideAim() {}
    virtual void SprayOn() {}
    virtual void SprayOff() {}
    virtual void SetStreamColor(engine::Transform& /*water*/, const engine::Color& /*color*/) {}

    // --- services ---
    virtual void StopBGMusic() {}
    virtual void VibrateHeavy() {}
    // The remote value "enable_hard_level", when there is one.
    virtual std::optional<std::int64_t> HardLevelSetting() { return std::nullopt; }
};

} // namespace spritz
