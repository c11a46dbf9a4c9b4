// The bonus level: the diamond picture's layout, the sweep that collects,
// progress, the finish stored by game mode, and the flights to the HUD.
#include "game/gameplay/BonusLevel.hpp"

#include "engine/physics/SphereCollider.hpp"
#include "engine/store/Prefs.hpp"
#include "game/core/KeyString.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"

namespace spritz {
namespace {

using engine::Vec3;

// Fills the whole picture before the diamonds are drawn. Pixels left in this colour produce no
// diamond.
constexpr engine::Color32 kBackground{64, 224, 0, 255};

// Builds a bonus level from a small drawn picture and drives it with a simulated pointer.
// MakeBonus sets the component's fields, and a Step must follow before a test reads m_Target or
// m_DiamondList. SweepAt then presses the pointer and runs one more step, leaving the pointer held
// down until a test releases it.
class BonusLevelTest : public test::SplashFixture {
  protected:
    // A picture of w x h pixels whose listed pixels (x, row from the top) are diamonds.
    BonusLevel& MakeBonus(int w, int h, std::vector<std::pair<int, int>> diamonds, int collidersEach = 1) {
        level = &scene().CreateObject("Bonus");
        bonus = &level->AddComponent<BonusLevel>();
        bonus->m_Links = links;
        auto picture = std::make_shared<engine::Texture2D>(w, h, kBackground);
        for (const auto& [x, row] : diamonds) {
            // Rows are listed from the top but the texture counts them from the bottom, so in a
            // picture 3 pixels high row 0 is written at y = 2.
            picture->SetPixel32(x, h - 1 - row, {250, 40, 90, 0}); // transparent is a diamond too
        }
        bonus->m_Texture = picture;
        // The collider count is captured by value because the function is kept in the component
        // and runs after MakeBonus has returned.
        bonus->m_DiamondPrefab = [collidersEach](engine::Scene& scene,
                                                 engine::Transform& parent) -> engine::GameObject& {
            engine::GameObject& diamond = scene.CreateObject("Diamond", &parent);
            diamond.SetTag("Diamond");
            for (int i = 0; i < collidersEach; ++i) {
                diamond.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
            }
            return diamond;
        };
        return *bonus;
    }

    void SweepAt(Vec3 world) {
        // The sweep acts a sixth of the screen height away from the pointer, so the press is
        // shifted the other way to make it land on the given point.
        engine::Input::PressPointer(ScreenOf(world) - engine::Vec2(0.0f, kScreenHeight / 6));
        Step();
    }

    BonusLevel* bonus = nullptr;
};

// Neighbouring diamonds are 0.077 apart and the grid is centred on its parent. With 4 columns,
// column 0 sits at (0 - 1.5) * 0.077 = -0.1155, which is the -0.0385 * 3 below. The list runs from
// the top row down and from left to right within a row.
TEST_F(BonusLevelTest, PictureIsCentredScaledTurnedAndTilted) {
    BonusLevel& made = MakeBonus(4, 3, {{0, 0}, {3, 0}, {1, 2}});
    Step();
    ASSERT_EQ(made.m_Target, 3);
    ASSERT_EQ(made.m_DiamondList.size(), 3u);
    const Vec3 expected[] = {{-0.0385f * 3, 0.0385f * 2, 0.0f},
                             {0.0385f * 3, 0.0385f * 2, 0.0f},
                             {0.077f * (1 - 1.5f), -0.0385f * 2, 0.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Transform& t = made.m_DiamondList[i]->transform();
        EXPECT_NEAR(glm::length(t.localPosition() - expected[i]), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(glm::length(t.localScale() - Vec3(0.77f)), 0.0f, 1e-6f) << i;
        // Comparing where the up axis ends up tests the half turn without depending on which Euler
        // angles describe it.
        EXPECT_NEAR(glm::length(t.localRotation() * engine::kUp - Vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-5f) << i;
        EXPECT_EQ(t.parent(), &made.m_Picture->transform());
    }
    const engine::Transform& root = made.m_Picture->transform();
    EXPECT_EQ(root.parent(), &level->transform());
    // The tilt of 50 degrees belongs to the picture's root, which is why the diamonds' local
    // positions above stay flat at z = 0.
    EXPECT_NEAR(glm::length(root.localEulerAngles() - Vec3(50.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(root.localPosition()), 0.0f, 1e-6f);
}

TEST_F(BonusLevelTest, SweepCollectsWhatItTouchesOnceAndFliesItToTheKeySlot) {
    // Two colliders per diamond: the sweep reports both, the diamond counts once.
    BonusLevel& made = MakeBonus(5, 1, {{0, 0}, {2, 0}, {4, 0}}, 2);
    links->canvas = &scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
    links->keyPosition = engine::Vec2(-40.0f, -40.0f);
    Step();
    // Read before the sweep, because collecting the diamond sets its list entry to null.
    const Vec3 middle = made.m_DiamondList[1]->transform().position();
    SweepAt(middle);
    EXPECT_EQ(made.m_Count, 1);
    EXPECT_EQ(made.m_DiamondList[1], nullptr);
    ASSERT_EQ(links->scores.size(), 1u);
    EXPECT_FLOAT_EQ(links->scores[0], 1.0f / 3.0f);
    EXPECT_FALSE(made.m_bFinish);
    Step(40); // the flight ends at the key slot and the diamond goes
    // Collecting clears the list entry at once, but the object remains a child of the picture
    // until its flight ends. Then two of the three are left, and the count has not risen although
    // the pointer was still held.
    EXPECT_EQ(made.m_Picture->transform().childCount(), 2);
    EXPECT_EQ(made.m_Count, 1);
}

TEST_F(BonusLevelTest, LastDiamondFinishesAndStoresTheNextLevelOfItsMode) {
    for (const test::StoreByModeCase& c : test::kStoreByModeCases) {
        // The store and the recorded calls are reset for each mode, so a result from the previous
        // pass cannot satisfy this one.
        engine::Prefs::Use(nullptr);
        links->calls.clear();
        test::AnswerLevelsOf(*links, c);
        // With a single diamond, one sweep is enough to finish the level.
        BonusLevel& made = MakeBonus(1, 1, {{0, 0}});
        Step();
        SweepAt(made.m_DiamondList[0]->transform().position());
        EXPECT_TRUE(made.m_bFinish);
        Step(3);
        test::ExpectStoredByMode(*links, c);
        // The pointer is released and the old level destroyed before the next pass, so a press
        // still held cannot sweep the new level's diamond.
        engine::Input::ReleasePointer(engine::Input::PointerPosition());
        scene().Destroy(*level);
        Step();
    }
}

TEST_F(BonusLevelTest, NoStreamAndNoTurning) {
    BonusLevel& made = MakeBonus(3, 3, {{1, 1}});
    // Switched on beforehand so that the last check can tell whether the bonus level touched it.
    water->SetActive(true);
    Step();
    const engine::Quat still = level->transform().rotation();
    SweepAt({1.0f, 1.0f, 0.0f}); // beside the picture
    Step(5);
    EXPECT_EQ(made.m_Count, 0);
    EXPECT_EQ(level->transform().rotation(), still);
    EXPECT_EQ(links->Count("SprayOn"), 0);
    // The pointer is held for six steps, yet the aim is shown once, not again on every frame.
    EXPECT_EQ(links->Count("ShowAim"), 1);
    EXPECT_TRUE(water->activeSelf()); // a cleaning surface would have switched it off
}

} // namespace
} // namespace spritz
