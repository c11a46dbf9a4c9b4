#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/Runtime.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/KeyString.hpp"
#include "game/gameplay/WaterSplash.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace spritz::test {

// Links that remember what the cleaning surface asked of the game.
class RecordingLinks : public WaterSplashLinks {
  public:
    engine::Transform* water = nullptr;
    engine::RectTransform* aim = nullptr;
    engine::Canvas* canvas = nullptr;
    GAME_MODE mode = GAME_MODE::Normal;
    int playerLevel = 7;
    int dailyLevel = 2;
    std::optional<std::int64_t> hardLevel;
    std::optional<engine::Vec2> keyPosition;

    std::vector<std::string> calls;
    std::vector<float> scores;
    std::vector<engine::Color> streamColors;
    std::vector<engine::Color> aimColors;

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    engine::Transform* WaterTransform() override { return water; }
    engine::RectTransform* AimCircle() override { return aim; }
    GAME_MODE CurrentMode() override { return mode; }
    int PlayerLevel() override { return playerLevel; }
    void UpdateScore(float progress) override { scores.push_back(progress); }
    void OnLevelComplete() override { calls.emplace_back("OnLevelComplete"); }
    int CurrentDailyLevel() override { return dailyLevel; }
    void OnHolidayLevelComplete() override { calls.emplace_back("OnHolidayLevelComplete"); }
    engine::Canvas* MainCanvas() override { return canvas; }
    void HideTutorial() override { calls.emplace_back("HideTutorial"); }
    void Cheering(int kind) override { calls.push_back("Cheering " + std::to_string(kind)); }
    std::optional<engine::Vec2> KeyPosition() override { return keyPosition; }
    void OnKeyCollected() override { calls.emplace_back("OnKeyCollected"); }
    void ShowAim() override { calls.emplace_back("ShowAim"); }
    void HideAim() override { calls.emplace_back("HideAim"); }
    void SetAimColor(const engine::Color& color) override { aimColors.push_back(color); }
    void SprayOn() override { calls.emplace_back("SprayOn"); }
    void SprayOff() override { calls.emplace_back("SprayOff"); }
    void SetStreamColor(engine::Transform&, const engine::Color& color) override {
        streamColors.push_back(color);
    }
    void StopBGMusic() override { calls.emplace_back("StopBGMusic"); }
    void VibrateHeavy() override { calls.emplace_back("VibrateHeavy"); }
    std::optional<std::int64_t> HardLevelSetting() override { return hardLevel; }
};

// What a won level stores in each game mode: "key_player_level" and
// "key_current_daily_level" (0 when untouched) and the holiday's own step,
// with the links' player level and daily level both at levelBefore.
struct StoreByModeCase {
    GAME_MODE mode;
    int levelBefore;
    int playerLevel;
    int dailyLevel;
    int holidayCalls;
};
inline constexpr int kLastLevel = std::numeric_limits<int>::max();
inline constexpr StoreByModeCase kStoreByModeCases[] = {
    {GAME_MODE::Normal, 7, 8, 0, 0},
    {GAME_MODE::Daily, 2, 0, 3, 0},
    {GAME_MODE::Holiday, 7, 0, 0, 1},
    // The last level there is stays the level: it never wraps to a negative one.
    {GAME_MODE::Normal, kLastLevel, kLastLevel, 0, 0},
    {GAME_MODE::Daily, kLastLevel, 0, kLastLevel, 0},
};

// Has the links answer the case's levels.
template <typename Links>
void AnswerLevelsOf(Links& links, const StoreByModeCase& c) {
    links.mode = c.mode;
    links.playerLevel = c.levelBefore;
    links.dailyLevel = c.levelBefore;
}

// The store of a fresh record after one finish, and one completion only.
inline void ExpectStoredByMode(const RecordingLinks& links, const StoreByModeCase& c) {
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_PLAYER_LEVEL), c.playerLevel) << static_cast<int>(c.mode);
    EXPECT_EQ(engine::Prefs::GetInt(KeyString::KEY_CURRENT_DAILY_LEVEL), c.dailyLevel)
        << static_cast<int>(c.mode);
    EXPECT_EQ(links.Count("OnHolidayLevelComplete"), c.holidayCalls) << static_cast<int>(c.mode);
    EXPECT_EQ(links.Count("OnLevelComplete"), 1) << static_cast<int>(c.mode);
}

// A tiny level in front of a camera: square quads of 2 x 2 units facing the
// camera at z = 0, each with a small target, and the cleaning surface on the
// root. The screen is 540 x 960; the camera 5 units back sees the origin at
// the screen centre, 1 unit about 166 pixels.
class SplashFixture : public ::testing::Test {
  protected:
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;

    void SetUp() override {
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Prefs::Use(nullptr);
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Canvas::SetScreenSizeSource([] { return engine::Vec2(kScreenWidth, kScreenHeight); });
        engine::GameObject& cameraObject = scene().CreateObject("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainCameraTag);
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraObject.transform().SetPosition({0.0f, 0.0f, -5.0f});
        water = &scene().CreateObject("Water");
        links = std::make_shared<RecordingLinks>();
        links->water = &water->transform();
    }
    void TearDown() override {
        engine::Canvas::SetScreenSizeSource({});
        engine::Input::Reset();
    }

    engine::Scene& scene() { return runtime.scene(); }

    // A target of w x h pixels whose first `dirt` pixels (in index order) are dirt.
    static std::shared_ptr<engine::Texture2D> Target(int w, int h, int dirt) {
        auto target = std::make_shared<engine::Texture2D>(w, h, engine::Color32{40, 90, 30, 255}, "target");
        for (int i = 0; i < dirt; ++i) {
            target->SetPixel32(i % w, i / w, {255, 255, 255, 255});
        }
        return target;
    }

    // A surface quad at x under the level root.
    engine::GameObject& AddSurface(float x, std::shared_ptr<engine::Texture2D> target) {
        engine::GameObject& surface = scene().CreateObject(
            "Surface " + std::to_string(splash->m_ObjectList.size()), &level->transform());
        surface.transform().SetLocalPosition({x, 0.0f, 0.0f});
        auto material = std::make_shared<engine::Material>("Surface");
        material->SetMainTexture(
            std::make_shared<engine::Texture2D>(1, 1, engine::Color32{200, 200, 200, 255}));
        auto mesh = engine::MakeQuad(2.0f, 2.0f);
        surface.AddComponent<engine::MeshRenderer>(mesh, material);
        surface.AddComponent<engine::MeshCollider>().SetMesh(*mesh);
        splash->m_ObjectList.push_back(&surface);
        splash->m_TargetTexture.push_back(std::move(target));
        splash->m_FinalObject.push_back(&surface);
        return surface;
    }

    // The level root with its cleaning surface (or a kind of it, such as
    // the paint surface); add surfaces before the first Step.
    template <typename Surface = WaterSplash>
    Surface& MakeLevel() {
        level = &scene().CreateObject("Level");
        auto& made = level->AddComponent<Surface>();
        splash = &made;
        splash->m_Links = links;
        splash->m_RotateSpeed = 0.0f;
        return made;
    }

    // One level of one surface whose target holds `dirt` dirt pixels (by
    // default all: one brush stamp cleans well under a third).
    WaterSplash& MakeQuadLevel(int w = 64, int h = 64, int dirt = 64 * 64) {
        MakeLevel();
        AddSurface(0.0f, Target(w, h, dirt));
        return *splash;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step(engine::Time::kFixedStep);
            engine::Input::BeginFrame();
        }
    }

    // Where the pointer must be for the aim (pointer + touch offset) to be at world (x, y, 0).
    engine::Vec2 ScreenOf(engine::Vec3 world) const {
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    engine::Runtime runtime;
    engine::Camera* camera = nullptr;
    engine::GameObject* water = nullptr;
    engine::GameObject* level = nullptr;
    WaterSplash* splash = nullptr;
    std::shared_ptr<RecordingLinks> links;
};

} // namespace spritz::test
