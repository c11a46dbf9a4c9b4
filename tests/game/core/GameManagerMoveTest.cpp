#include "tests/game/core/GameManagerTestSupport.hpp"

#include <vector>

namespace spritz {
namespace {

// CoAppear starts at `start`, closes in on `end` a little slower each frame
// (by `a` per frame) and lands exactly on it; CoDestroyDelay then removes
// the object.
TEST_F(GameManagerTest, AppearMovesFromStartToEndAndStopsThere) {
    Started(1);
    engine::GameObject& card = scene().CreateObject("Card");
    const engine::Vec3 start{0.0f, 4.0f, 0.0f};
    const engine::Vec3 end{0.0f, 0.0f, 0.0f};
    manager->StartCoroutine(manager->CoAppear(card, start, end, 0.5f, 0.01f));
    // Placed at the start, and the first step taken at once.
    EXPECT_GT(card.transform().position().y, 3.5f);
    EXPECT_LT(card.transform().position().y, start.y);
    std::vector<float> heights;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        heights.push_back(card.transform().position().y);
    }
    for (std::size_t i = 1; i < heights.size(); ++i) {
        EXPECT_LE(heights[i], heights[i - 1]) << "frame " << i;
    }
    EXPECT_GT(heights[5] - heights[6], heights[20] - heights[21]) << "it slows down";
    EXPECT_EQ(card.transform().position(), end);
    EXPECT_FALSE(card.isDestroyed());
}

TEST_F(GameManagerTest, DestroyDelayRemovesTheObjectOnceItArrives) {
    Started(1);
    engine::GameObject& card = scene().CreateObject("Card");
    std::weak_ptr<engine::GameObject> alive = card.weak();
    manager->StartCoroutine(
        manager->CoDestroyDelay(card, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.2f, 0.0f));
    Frames(6);
    ASSERT_FALSE(alive.expired());
    Frames(30);
    EXPECT_TRUE(alive.expired());
}

TEST_F(GameManagerTest, AppearStopsQuietlyWhenItsObjectIsDestroyed) {
    Started(1);
    engine::GameObject& card = scene().CreateObject("Card");
    const engine::CoroutineHandle move =
        manager->StartCoroutine(manager->CoAppear(card, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, 0.0f));
    ASSERT_TRUE(manager->IsRunning(move));
    scene().Destroy(card);
    Frames(3);
    EXPECT_FALSE(manager->IsRunning(move)) << "nothing left to move";
}

} // namespace
} // namespace spritz
