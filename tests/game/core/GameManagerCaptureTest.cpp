/*
 * Runs the capture coroutine frame by frame and checks what it does to the levels, without looking
 * at any picture. It waits about three seconds, or 180 frames at 60 a second, then shows one view
 * per frame and moves on to the next level. A probe on the level object records its angle each
 * frame into a list the test shares, so the views can be read back after the level is gone.
 * Further tests cover slow files, the inside of a crystal level and a shot without a folder.
 */
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/WaterSplash.hpp"
#include "tests/game/core/GameManagerTestSupport.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace spritz {
namespace {

// Writes down the level object's turn about its vertical axis after every frame.
class TurnProbe : public engine::Component {
  public:
    explicit TurnProbe(std::shared_ptr<std::vector<int>> turns) : m_turns(std::move(turns)) {}

  protected:
    void LateUpdate() override {
        // Rounding comes before the remainder, so an angle of 359.9999 becomes 360 and is recorded
        // as 0.
        m_turns->push_back(static_cast<int>(std::lround(transform().localEulerAngles().y)) % 360);
    }

  private:
    std::shared_ptr<std::vector<int>> m_turns;
};

// Level `index` is made with a probe that writes down its turns.
std::shared_ptr<std::vector<int>> WatchTurnsOf(GameManager& manager, std::size_t index) {
    // The list is shared between the test and the probe because the probe dies with its level when
    // the capture moves on.
    auto turns = std::make_shared<std::vector<int>>();
    // This has to be replaced before the level is loaded, so the tests call it between Build and
    // the first frame.
    manager.m_LevelObjects[index].create = [turns, index](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& level = s.CreateObject("Level " + std::to_string(index));
        level.AddComponent<TurnProbe>(turns);
        return level;
    };
    return turns;
}

void StartCapture(GameManager& manager) {
    // A folder must be named, because TakeScreenShot refuses a shot without one.
    manager.m_CaptureFolder = "captures-that-are-never-written";
    manager.StartCoroutine(manager.CoCapture(), "CoCapture");
}

TEST_F(GameManagerTest, TheCaptureTurnsEachLevelThroughSixViewsThenMovesOn) {
    Build(3);
    const auto turns = WatchTurnsOf(*manager, 0);
    Frames(1);
    StartCapture(*manager);
    // Stops a few frames short of the 180 the capture waits, so the level has not begun to turn.
    Frames(3 * 60 - 5);
    ASSERT_EQ(CurrentName(), "Level 0");
    EXPECT_EQ(turns->back(), 0) << "still facing the camera while the capture waits";
    turns->clear();
    Frames(12);
    // One frame for each of the first five views; the sixth is taken in the
    // frame of its turn, and the next level follows in that frame too.
    ASSERT_GE(turns->size(), 5u);
    // Only the last five entries count, since the frames still spent waiting put extra zeros
    // before them.
    EXPECT_EQ(std::vector<int>(turns->end() - 5, turns->end()), (std::vector<int>{0, 45, 90, 135, 180}));
    EXPECT_EQ(CurrentName(), "Level 1");
    EXPECT_EQ(player->m_PlayerLevel, 2);
}

TEST_F(GameManagerTest, TheCaptureWaitsForTheNextLevelsFilesInsteadOfShootingTheOldOneAgain) {
    // The prepare function reads this flag by reference, so setting it later stands for the files
    // having arrived.
    bool nextReady = false;
    Build(3);
    manager->m_LevelObjects[1].prepare = [&nextReady] { return nextReady; };
    const auto turns = WatchTurnsOf(*manager, 1);
    Frames(1);
    StartCapture(*manager);
    // The 180 frames of waiting and six more take the capture past the last view of level 1, where
    // it asks for level 2 and finds its files unread.
    Frames(3 * 60 + 6);
    ASSERT_TRUE(manager->IsWaitingForLevel());
    Frames(60);
    EXPECT_EQ(CurrentName(), "Level 0");
    EXPECT_EQ(player->m_PlayerLevel, 2) << "no level is skipped while the next one's files are read";
    nextReady = true;
    Frames(1);
    EXPECT_EQ(CurrentName(), "Level 1");
    // Fourteen frames are enough for all six views, so the three-second wait is not repeated for
    // the second level.
    Frames(14);
    EXPECT_EQ(player->m_PlayerLevel, 3);
    ASSERT_GE(turns->size(), 5u);
    EXPECT_EQ(std::vector<int>(turns->end() - 5, turns->end()), (std::vector<int>{0, 45, 90, 135, 180}));
}

TEST_F(GameManagerTest, TheCaptureHidesTheInsideOfCrystalLevels) {
    Build(1);
    engine::MeshRenderer* inner = nullptr;
    manager->m_LevelObjects[0].create = [&inner](engine::Scene& s) -> engine::GameObject& {
        engine::GameObject& level = s.CreateObject("Crystal Swan");
        engine::GameObject& heart = s.CreateObject("Heart", &level.transform());
        inner = &heart.AddComponent<engine::MeshRenderer>();
        level.AddComponent<WaterSplash>().m_ObjectList = {&heart};
        return level;
    };
    // The level, and with it the renderer that inner points to, is made only in this first frame.
    Frames(1);
    ASSERT_NE(inner, nullptr);
    manager->StartCoroutine(manager->CoCapture(), "CoCapture");
    // One frame past the wait falls early in the views, before the level is replaced and create
    // points inner at a new renderer.
    Frames(3 * 60 + 1);
    EXPECT_FALSE(inner->enabled());
}

TEST_F(GameManagerTest, AShotWithoutACaptureFolderIsRefusedWithALogLine) {
    Started(1);
    engine::testing::LogCapture log;
    EXPECT_FALSE(manager->TakeScreenShot(1));
    EXPECT_TRUE(log.Contains("no capture folder"));
}

} // namespace
} // namespace spritz
