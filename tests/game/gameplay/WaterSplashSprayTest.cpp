// The per-frame tick of the cleaning surface: touch, aim, hits, stamping,
// the stream, move quality and the pickups.
#include "engine/flow/Runtime.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/SelfRotate.hpp"
#include "game/scene/EffectStarBuilder.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"

namespace spritz {
namespace {

using engine::Vec2;
using engine::Vec3;

class WaterSplashSpray : public test::SplashFixture {
  protected:
    // The pointer position whose aim, after an accepted press, is at world (x, y, 0).
    Vec2 PressFor(Vec3 world) const { return ScreenOf(world) - Vec2(0.0f, kScreenHeight / 6); }

    void Press(Vec2 at) {
        engine::Input::PressPointer(at);
        Step();
    }
    void Release() {
        engine::Input::ReleasePointer(engine::Input::PointerPosition());
        Step();
    }

    engine::Canvas& MakeCanvas() {
        engine::GameObject& object = scene().CreateObject("Canvas");
        engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
        canvas.Refresh();
        links->canvas = &canvas;
        return canvas;
    }

    engine::EventSystem& MakeEvents() {
        return scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A pickup container child ("Diamond" or "Key") of the level with one
    // pickup at a world point in front of the surface.
    engine::GameObject& AddPickup(const std::string& kind, Vec3 at) {
        engine::GameObject* container = level->FindChild(kind);
        if (container == nullptr) {
            container = &scene().CreateObject(kind, &level->transform());
        }
        engine::GameObject& pickup = scene().CreateObject(kind + " pickup", &container->transform());
        pickup.transform().SetPosition(at);
        engine::GameObject& carrier =
            kind == "Diamond" ? scene().CreateObject("collider", &pickup.transform()) : pickup;
        carrier.SetTag(kind);
        carrier.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        if (kind == "Key") {
            pickup.AddComponent<SelfRotate>();
        }
        return pickup;
    }
};

TEST_F(WaterSplashSpray, PressAndReleaseMoveTheAimOffset) {
    MakeQuadLevel();
    Step();
    links->calls.clear();
    Press(PressFor({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(splash->m_IsTouching);
    EXPECT_EQ(links->calls[0], "HideTutorial");
    EXPECT_EQ(links->Count("ShowAim"), 1);
    EXPECT_EQ(splash->m_TouchDelta, Vec3(0.0f, 160.0f, 0.0f));
    EXPECT_GT(splash->m_Count, 0); // the first frame already sprays, above the finger
    Release();
    EXPECT_FALSE(splash->m_IsTouching);
    EXPECT_EQ(links->Count("HideAim"), 1);
    EXPECT_EQ(splash->m_TouchDelta, Vec3(0.0f, 96.0f, 0.0f));
    EXPECT_FALSE(water->activeSelf());
}

TEST_F(WaterSplashSpray, AimCircleFollowsTheAimOnTheCanvas) {
    MakeQuadLevel();
    engine::Canvas& canvas = MakeCanvas();
    engine::GameObject& circle = scene().CreateObject("Aim", &canvas.transform());
    links->aim = &circle.AddComponent<engine::RectTransform>();
    links->aim->Place({0.5f, 0.5f}, {50.0f, 50.0f});
    Step();
    Press({100.0f, 200.0f});
    // Aim at (100, 360) on a 540 x 960 canvas, relative to its centre.
    EXPECT_EQ(links->aim->anchoredPosition(), Vec2(100.0f - 270.0f, 360.0f - 480.0f));
}

TEST_F(WaterSplashSpray, PressOverTheInterfaceIsRefusedButStillSprays) {
    MakeQuadLevel();
    engine::Canvas& canvas = MakeCanvas();
    MakeEvents();
    engine::GameObject& panel = scene().CreateObject("Panel", &canvas.transform());
    panel.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {540.0f, 400.0f});
    panel.AddComponent<engine::Image>();
    Step();
    // No release yet, so the offset is still zero: the aim is the finger itself.
    Press(ScreenOf({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(splash->m_IsTouching);
    EXPECT_EQ(links->Count("HideTutorial"), 0);
    EXPECT_EQ(links->Count("ShowAim"), 0);
    EXPECT_EQ(splash->m_TouchDelta, Vec3(0.0f));
    EXPECT_GT(splash->m_Count, 0);
    EXPECT_EQ(links->Count("SprayOn"), 1);
}

TEST_F(WaterSplashSpray, PressOnAButtonSelectsItAndDoesNotSpray) {
    MakeQuadLevel();
    engine::Canvas& canvas = MakeCanvas();
    MakeEvents();
    engine::GameObject& button = scene().CreateObject("Button", &canvas.transform());
    button.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {540.0f, 400.0f});
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
    Step();
    Press(ScreenOf({0.0f, 0.0f, 0.0f}));
    Step(3);
    EXPECT_FALSE(splash->m_IsTouching);
    EXPECT_EQ(splash->m_Count, 0);
    EXPECT_EQ(links->Count("SprayOn"), 0);
    EXPECT_GT(links->Count("SprayOff"), 0);
}

TEST_F(WaterSplashSpray, MissStopsTheMusicAndTheStream) {
    MakeQuadLevel();
    Step();
    Press(PressFor({0.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(water->activeSelf());
    ASSERT_EQ(splash->m_MovePerfectiton, 0);
    engine::Input::MovePointer(PressFor({2.5f, 0.0f, 0.0f}));
    Step();
    EXPECT_TRUE(splash->m_Hit.empty());
    EXPECT_EQ(links->Count("StopBGMusic"), 1);
    EXPECT_EQ(links->calls.back(), "SprayOff");
    EXPECT_FALSE(water->activeSelf());
    EXPECT_EQ(splash->m_MovePerfectiton, -1);
}

TEST_F(WaterSplashSpray, SweepRunsOnlyWhenSomethingMayNeedIt) {
    const struct {
        int surfaces, diamonds, keys;
        bool sweeps;
    } cases[] = {{1, 0, 0, false}, {2, 0, 0, true}, {1, 1, 0, true}, {1, 0, 1, true}};
    for (const auto& c : cases) {
        MakeLevel();
        AddSurface(0.0f, Target(16, 16, 100));
        if (c.surfaces > 1) {
            AddSurface(4.0f, Target(16, 16, 100));
        }
        Step();
        splash->m_DiamondLeft = c.diamonds;
        splash->m_KeyLeft = c.keys;
        Press(PressFor({0.0f, 0.0f, 0.0f}));
        // The sweep's re-cast through the same point finds the surface again.
        EXPECT_EQ(splash->m_Hit.size(), c.sweeps ? 2u : 1u) << c.surfaces << c.diamonds << c.keys;
        Release();
        scene().Destroy(*level);
        Step();
    }
}

TEST_F(WaterSplashSpray, ThinRayThatMissesStillSpraysWhereTheSweepTouches) {
    MakeQuadLevel();
    Step();
    // 0.03 units beside the quad's right edge: the ray misses, the 0.05 sweep does not.
    engine::RaycastHit thin;
    ASSERT_FALSE(engine::Physics::Raycast(camera->ScreenPointToRay(ScreenOf({1.03f, 0.0f, 0.0f})), thin));
    Press(PressFor({1.03f, 0.0f, 0.0f}));
    ASSERT_FALSE(splash->m_Hit.empty());
    EXPECT_EQ(splash->m_Hit[0].gameObject(), splash->m_ObjectList[0]);
    EXPECT_GT(splash->m_Count, 0);
    EXPECT_TRUE(water->activeSelf());
    EXPECT_EQ(links->Count("StopBGMusic"), 0);
}

TEST_F(WaterSplashSpray, EachSurfaceIsStampedOncePerFrameInHitOrder) {
    MakeLevel();
    engine::GameObject& left = AddSurface(0.0f, Target(16, 16, 256));
    AddSurface(2.0f, Target(16, 16, 256));
    splash->m_BrushSize = 0;
    splash->m_PercentToFinish = 1.0f;
    Step();
    // Well inside the left quad: the ray and the sweep's re-cast both hit it.
    Press(PressFor({-0.5f, 0.0f, 0.0f}));
    ASSERT_EQ(splash->m_Hit.size(), 2u);
    EXPECT_EQ(splash->m_Hit[0].gameObject(), &left);
    EXPECT_EQ(splash->m_Hit[1].gameObject(), &left);
    EXPECT_FLOAT_EQ(splash->timeVibrate, engine::Time::kFixedStep); // one stamp
    EXPECT_EQ(splash->m_Flag, (std::vector<bool>{false, true}));
    Release();

    // Just inside the right quad the sweep also touches the left one's edge:
    // each is stamped once.
    splash->timeVibrate = 0.0f;
    Press(PressFor({1.03f, 0.0f, 0.0f}));
    EXPECT_EQ(splash->m_Flag, (std::vector<bool>{false, false}));
    EXPECT_FLOAT_EQ(splash->timeVibrate, 2.0f * engine::Time::kFixedStep);
}

TEST_F(WaterSplashSpray, NozzleStandsBackFromTheHitAndNeverPointsUp) {
    MakeQuadLevel();
    Step();
    const Vec3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, -1.0f}, {0.0f, -2.0f, 2.0f}, {-0.4f, 0.3f, 0.2f}};
    for (const Vec3& p : points) {
        splash->SetGunTransform(p);
        engine::Transform& nozzle = water->transform();
        const Vec3 toward = glm::normalize(Vec3(0.0f, -0.5f, 0.0f) - p);
        const Vec3 aim{toward.x, -std::fabs(toward.y), std::fabs(toward.z)};
        EXPECT_NEAR(glm::distance(nozzle.forward(), aim), 0.0f, 1e-4f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(glm::distance(nozzle.position(), p - aim * 1.4f), 0.0f, 1e-4f);
        const float roll = nozzle.localEulerAngles().z;
        EXPECT_NEAR(std::min(roll, 360.0f - roll), 0.0f, 1e-3f);
    }
}

// A move whose reports drive the progress by hand: the dirt lies in the
// target's bottom row, the brush (radius 0) cleans the middle, so stamping
// itself never counts.
TEST_F(WaterSplashSpray, MoveQualityClimbsOneStagePerReport) {
    const struct {
        std::vector<int> counts; // m_Count (of 100) before each held frame
        std::vector<std::string> cheers;
    } cases[] = {
        {{20}, {"Cheering 0"}},                                         // exactly cool
        {{20, 40}, {"Cheering 0"}},                                     // exactly great is not great
        {{20, 41}, {"Cheering 0", "Cheering 1"}},                       //
        {{20, 41, 65}, {"Cheering 0", "Cheering 1"}},                   // exactly perfect is not perfect
        {{70}, {"Cheering 0"}},                                         // a jump gives cool only
        {{70, 71, 72}, {"Cheering 0", "Cheering 1", "Cheering 2"}},     // one stage per report
        {{70, 71, 72, 80}, {"Cheering 0", "Cheering 1", "Cheering 2"}}, // nothing after perfect
        {{19, 65, 66}, {"Cheering 0", "Cheering 1"}},
    };
    for (const auto& c : cases) {
        MakeQuadLevel(128, 128, 100);
        splash->m_BrushSize = 0;
        splash->m_PercentToFinish = 1.0f;
        Step();
        links->calls.clear();
        Press(PressFor({0.0f, 0.0f, 0.0f})); // the move starts
        for (int count : c.counts) {
            splash->m_Count = count;
            Step();
        }
        std::vector<std::string> cheers;
        std::copy_if(links->calls.begin(), links->calls.end(), std::back_inserter(cheers),
                     [](const std::string& call) { return call.starts_with("Cheering"); });
        EXPECT_EQ(cheers, c.cheers) << c.counts.size() << " reports ending at " << c.counts.back();
        Release();
        scene().Destroy(*level);
        Step();
    }
}

TEST_F(WaterSplashSpray, FirstFrameOfAMoveDoesNotCountTowardItsGain) {
    MakeQuadLevel(16, 16, 256);
    splash->m_BrushSize = 5;
    Step();
    Press(PressFor({0.0f, 0.0f, 0.0f}));
    ASSERT_GT(splash->Progress(), 0.3f); // the first stamp alone clears more than cool
    EXPECT_FLOAT_EQ(splash->m_StartPercent, splash->Progress());
    EXPECT_EQ(splash->m_MovePerfectiton, 0);
    EXPECT_EQ(links->Count("Cheering 0"), 0);
}

TEST_F(WaterSplashSpray, ObjectTurnsEveryFrameAlsoAfterTheFinish) {
    MakeQuadLevel();
    splash->m_RotateSpeed = 30.0f;
    Step(30);
    EXPECT_NEAR(level->transform().eulerAngles().y, 345.0f, 0.01f);
    splash->OnCheat();
    Press(PressFor({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(links->Count("SprayOn"), 0); // no spraying after the finish
    Step(29);
    EXPECT_NEAR(level->transform().eulerAngles().y, 330.0f, 0.01f);
}

TEST_F(WaterSplashSpray, SweptKeyLeavesStarsAndFliesToTheHud) {
    int stars = 0;
    runtime.pool().Register("EffectStar", [&stars](engine::Scene& s) -> engine::GameObject& {
        ++stars;
        return s.CreateObject("EffectStar");
    });
    MakeQuadLevel();
    MakeCanvas();
    links->keyPosition = Vec2(-50.0f, -80.0f);
    engine::GameObject& key = AddPickup("Key", {0.0f, 0.0f, -0.3f});
    std::weak_ptr<engine::GameObject> alive = key.weak();
    Step();
    ASSERT_EQ(splash->m_KeyLeft, 1);

    Press(PressFor({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(splash->m_KeyLeft, 0);
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(key.transform().parent(), nullptr);
    EXPECT_FALSE(key.GetComponent<engine::SphereCollider>()->enabled());
    Release();
    Step(40); // the rise is over: the key spins no more and heads for the slot
    ASSERT_FALSE(alive.expired());
    EXPECT_FALSE(key.GetComponent<SelfRotate>()->enabled());
    EXPECT_EQ(links->Count("OnKeyCollected"), 0);
    // The slot at (-50, -80) from the top-right corner is screen (490, 880),
    // met on the plane z = 0.
    const Vec3 slot = camera->ScreenToWorldPoint({490.0f, 880.0f, 5.0f});
    Step(45);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(links->Count("OnKeyCollected"), 1);
    EXPECT_GT(slot.y, 2.0f); // high on the screen: the flight went somewhere visible
}

TEST_F(WaterSplashSpray, SweptDiamondFliesLinearlyToTheSlotAndGoes) {
    MakeQuadLevel();
    MakeCanvas();
    links->keyPosition = Vec2(-50.0f, -80.0f);
    const Vec3 start{0.2f, 0.1f, -0.3f};
    engine::GameObject& diamond = AddPickup("Diamond", start);
    std::weak_ptr<engine::GameObject> alive = diamond.weak();
    Step();
    ASSERT_EQ(splash->m_DiamondLeft, 1);
    Press(PressFor({0.2f, 0.1f, 0.0f}));
    EXPECT_EQ(splash->m_DiamondLeft, 0);
    EXPECT_EQ(diamond.transform().parent(), nullptr);
    Step(14); // with the press frame, half of the 0.5 s flight
    const Vec3 slot = camera->ScreenToWorldPoint({490.0f, 880.0f, 5.0f});
    const Vec3 at = diamond.transform().position();
    EXPECT_NEAR(glm::distance(at, (start + slot) * 0.5f), 0.0f, 1e-3f) << at.x << "," << at.y << "," << at.z;
    Step(16);
    EXPECT_TRUE(alive.expired());
    // The sweep runs no more for pickups once none is left.
    Release();
    Press(PressFor({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(splash->m_Hit.size(), 1u);
}

TEST_F(WaterSplashSpray, StarBurstPlaysOnEachSpawnAndGoesBackToThePool) {
    RegisterEffectStar(runtime.pool());
    for (int spawn = 0; spawn < 2; ++spawn) {
        engine::GameObject* stars = runtime.pool().Spawn(kEffectStarPool, {0.5f, 0.0f, -0.3f});
        ASSERT_NE(stars, nullptr);
        Step(2);
        EXPECT_GT(stars->GetComponent<engine::ParticleSystem>()->particleCount(), 0) << "spawn " << spawn;
        Step(60);
        EXPECT_FALSE(stars->activeSelf());
        EXPECT_EQ(runtime.pool().restingCount(kEffectStarPool), 1u);
    }
    EXPECT_EQ(runtime.pool().totalCount(kEffectStarPool), 1u); // the same copy served both
}

TEST_F(WaterSplashSpray, KeyIsPaidEvenWhenTheLevelIsGoneFirst) {
    MakeQuadLevel();
    MakeCanvas();
    links->keyPosition = Vec2(-50.0f, -80.0f);
    AddPickup("Key", {0.0f, 0.0f, -0.3f});
    Step();
    Press(PressFor({0.0f, 0.0f, 0.0f}));
    Release();
    scene().Destroy(*level); // the next level comes while the key flies
    Step(90);
    EXPECT_EQ(links->Count("OnKeyCollected"), 1);
}

TEST(WaterSplashCanvas, ScreenAndCanvasPointsConvertBothWays) {
    engine::Scene scene;
    engine::Canvas::SetScreenSizeSource([] { return Vec2(540.0f, 960.0f); });
    engine::GameObject& object = scene.CreateObject("Canvas");
    object.AddComponent<engine::CanvasScaler>().SetReferenceResolution({1080.0f, 1920.0f});
    engine::Canvas& canvas = object.AddComponent<engine::Canvas>();
    canvas.Refresh();
    ASSERT_EQ(canvas.size(), Vec2(1080.0f, 1920.0f));
    const struct {
        Vec3 screen;
        Vec2 fromCentre;
    } centre[] = {{{270, 480, 7}, {0, 0}},
                  {{0, 0, 0}, {-540, -960}},
                  {{540, 960, 0}, {540, 960}},
                  {{135, 720, 0}, {-270, 480}}};
    for (const auto& c : centre) {
        EXPECT_EQ(WaterSplash::ScreenPointToCanvasPoint(canvas, c.screen), c.fromCentre);
    }
    const struct {
        Vec2 fromTopRight;
        Vec3 screen;
    } corner[] = {{{0, 0}, {540, 960, 0}}, {{-1080, -1920}, {0, 0, 0}}, {{-100, -200}, {490, 860, 0}}};
    for (const auto& c : corner) {
        EXPECT_EQ(WaterSplash::CanvasPointToScreenPointTopRight(canvas, c.fromTopRight), c.screen);
    }
    engine::Canvas::SetScreenSizeSource({});
}

} // namespace
} // namespace spritz
