/*
 * Carries out the cleaning surface's requests by passing them to the game's managers, the current
 * HUD, the spray and the water's particles, so the surface depends only on the WaterSplashLinks
 * interface. Queries answer with a null pointer, 0 or an empty optional when their source is
 * absent, and callers have to expect that. The implementing class is local to this file and is
 * obtained through MakeWaterSplashLinks.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameAccess.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/gameplay/WaterParticles.hpp"
#include "game/gameplay/WaterSpray.hpp"
#include "game/meta/DailyManager.hpp"
#include "game/meta/HolidayManager.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/services/FirebaseManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/VibrationManager.hpp"
#include "game/ui/UIAccess.hpp"
#include "game/ui/UICanvas.hpp"
#include "game/ui/UIIngame.hpp"
#include "game/ui/UIManager.hpp"

// The cleaning surface's links to the scene's single instances. Each call
// finds the instance anew (levels outlive none of them, and a test's tiny
// scene may hold none) and does nothing when it is absent.
namespace spritz {
namespace {

// Covers both gaps, no game manager and no spray set on it, so callers need a single null check.
// Despite the field's name, the object also shows and hides the aim.
WaterSpray* Spray() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->m_SpraySound : nullptr;
}

// Holds no data of its own, so instances are interchangeable. Pointers it returns are for
// immediate use: a later call may give a different one or null.
class SceneLinks final : public WaterSplashLinks {
  public:
    engine::Transform* WaterTransform() override {
        GameManager* game = GameManager::Instance();
        return game != nullptr ? game->m_WaterTransform : nullptr;
    }
    engine::RectTransform* AimCircle() override {
        GameManager* game = GameManager::Instance();
        return game != nullptr ? game->m_AimCircle : nullptr;
    }
    // The qualifier is needed: a bare CurrentMode() would find this member first and call itself
    // without end.
    GAME_MODE CurrentMode() override { return spritz::CurrentMode(); }
    int PlayerLevel() override {
        GameManager* game = GameManager::Instance();
        // The && binds tighter than the ?:, so both pointers are checked before the level is read.
        // A result of 0 may mean that there is no player info.
        return game != nullptr && game->m_PlayerInfo != nullptr ? game->m_PlayerInfo->m_PlayerLevel : 0;
    }
    void UpdateScore(float progress) override {
        if (GameManager* game = GameManager::Instance()) {
            game->UpdateScore(progress);
        }
    }
    void OnLevelComplete() override {
        if (GameManager* game = GameManager::Instance()) {
            game->OnLevelComplete();
        }
    }

    int CurrentDailyLevel() override {
        DailyManager* daily = DailyManager::Instance();
        // Here too 0 can mean an absent manager, so callers can't tell that case from a stored 0.
        return daily != nullptr ? daily->m_CurrentDailyLevel : 0;
    }
    void OnHolidayLevelComplete() override {
        if (HolidayManager* holiday = HolidayManager::Instance()) {
            holiday->OnCompleteLevel();
        }
    }

    engine::Canvas* MainCanvas() override {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || ui->m_CurrentCanvas == nullptr) {
            return nullptr;
        }
        // m_CurrentCanvas is the game's own component; the engine's canvas is looked up on the
        // same object, and the result is null if it isn't there.
        return ui->m_CurrentCanvas->gameObject().GetComponent<engine::Canvas>();
    }
    void HideTutorial() override {
        if (UIIngame* hud = CurrentHud()) {
            hud->HideTutorial();
        }
    }
    void Cheering(int kind) override {
        if (UIIngame* hud = CurrentHud()) {
            hud->Cheering(kind);
        }
    }
    // The slot's centre relative to the canvas's top-right corner, read from
    // where it is on screen: the HUD may nest its key row in any layout.
    std::optional<engine::Vec2> KeyPosition() override {
        UIIngame* hud = CurrentHud();
        engine::RectTransform* slot = hud != nullptr ? hud->GetKeyPos() : nullptr;
        engine::Canvas* canvas = MainCanvas();
        const engine::Vec2 screen = engine::Canvas::ScreenSize();
        // A screen without width or height would lead to a division by zero below, so it counts as
        // no position, like a missing slot or canvas.
        if (slot == nullptr || canvas == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) {
            return std::nullopt;
        }
        // Has to come before ScreenRect() and size(), so that both are read after the refresh and
        // belong to the same layout.
        canvas->Refresh();
        const engine::UiRect rect = slot->ScreenRect();
        const engine::Vec2 centre{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
        const engine::Vec2 size = canvas->size();
        // Turns the screen position into a fraction, scales it to canvas units and subtracts the
        // full size, which puts the origin at the top-right corner. With a 540 by 960 screen and a
        // 1080 by 1920 canvas, a centre at (486, 912) gives (972 - 1080, 1824 - 1920) = (-108,
        // -96). A centre on the screen therefore never gives positive values.
        return engine::Vec2(centre.x / screen.x * size.x - size.x, centre.y / screen.y * size.y - size.y);
    }
    void OnKeyCollected() override {
        if (UIIngame* hud = CurrentHud()) {
            hud->OnKeyCollected();
        }
    }

    void ShowAim() override {
        if (WaterSpray* spray = Spray()) {
            spray->ShowAim();
        }
    }
    void SetAimColor(const engine::Color& color) override {
        GameManager* game = GameManager::Instance();
        engine::RectTransform* circle = game != nullptr ? game->m_AimCircle : nullptr;
        // The colour is dropped quietly when there is no circle or when it has no Image beside it.
        if (auto* image = circle != nullptr ? circle->gameObject().GetComponent<engine::Image>() : nullptr) {
            image->SetColor(color);
        }
    }
    void HideAim() override {
        if (WaterSpray* spray = Spray()) {
            spray->HideAim();
        }
    }
    void SprayOn() override {
        if (WaterSpray* spray = Spray()) {
            spray->On();
        }
    }
    void SprayOff() override {
        if (WaterSpray* spray = Spray()) {
            spray->Off();
        }
    }
    void SetStreamColor(engine::Transform& water, const engine::Color& color) override {
        // Works on the water object passed in, not on the one WaterTransform() returns, and
        // ignores water without particles.
        if (auto* particles = water.gameObject().GetComponent<WaterParticles>()) {
            particles->SetColor(color);
        }
    }

    void StopBGMusic() override {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->StopBGMusic();
        }
    }
    void VibrateHeavy() override {
        if (VibrationManager* vibration = VibrationManager::Instance()) {
            vibration->Vibrate(TapticModel::heavy);
        }
    }
    std::optional<std::int64_t> HardLevelSetting() override {
        FirebaseManager* remote = FirebaseManager::Instance();
        if (remote == nullptr) {
            return std::nullopt;
        }
        // An empty optional means only that the manager is absent. Otherwise the number is passed
        // on as it is, and its meaning is left to the caller.
        return remote->GetConfigValue(FirebaseManager::key_enable_hard_level).LongValue();
    }
};

} // namespace

// Each call makes a new object, which costs little and changes nothing, as there is no state to
// share.
std::shared_ptr<WaterSplashLinks> MakeWaterSplashLinks() {
    return std::make_shared<SceneLinks>();
}

} // namespace spritz
