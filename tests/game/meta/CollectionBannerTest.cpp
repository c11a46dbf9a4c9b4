#include "game/scene/CollectionBanner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

using testing::ResultScene;

// The result scene with group 0 (levels 5 to 7) complete at level 7 and the
// banner on the preview popup.
class BannerScene : public ResultScene {
  public:
    BannerScene() : ResultScene({{"key_player_level", 7}}) {
        inventory->m_ItemNeeded = {InventoryNeeded{{5, 6, 7}}};
        engine::GameObject& object = scene().CreateObject("Banner", &previewPopup->transform());
        banner = &MakeCollectionBanner(object);
        preview->m_TextUnlocked = banner;
    }
    float alpha() const { return banner->gameObject().GetComponent<engine::CanvasGroup>()->alpha(); }

    engine::Animator* banner = nullptr;
};

struct Moment {
    float at; // seconds since the preview opened
    const char* state;
    float alpha;
};

// The celebration's banner waits half a second, pops and fades in, holds
// while the name and the reward come, then goes.
TEST(CollectionBanner, ACelebrationPlaysItHalfASecondInThenTakesItOut) {
    BannerScene game;
    OpenCollectionPreview(0, 1, PreviewKind::Group);
    ASSERT_EQ(game.preview->showType, 1);
    const Moment moments[] = {
        {0.1f, "Hidden", 0.0f}, {0.45f, "Hidden", 0.0f}, {1.0f, "action", 1.0f},
        {2.5f, "action", 1.0f}, {3.8f, "Hidden", 0.0f},  {5.0f, "Hidden", 0.0f},
    };
    float now = 0.0f;
    for (const Moment& m : moments) {
        game.StepSeconds(m.at - now);
        now = m.at;
        SCOPED_TRACE(std::to_string(m.at) + " s");
        EXPECT_EQ(game.banner->currentStateName(), m.state);
        EXPECT_NEAR(game.alpha(), m.alpha, 0.01f);
    }
}

// Opened again from the inventory, the preview shows no banner at all.
TEST(CollectionBanner, ARevisitShowsNone) {
    BannerScene game;
    game.player->UnlockGroup(0); // celebrated before
    OpenCollectionPreview(0, 0, PreviewKind::Group);
    ASSERT_EQ(game.preview->showType, 0);
    for (int quarter = 0; quarter < 20; ++quarter) {
        game.StepSeconds(0.25f);
        ASSERT_EQ(game.banner->currentStateName(), "Hidden") << quarter;
        ASSERT_EQ(game.alpha(), 0.0f) << quarter;
    }
}

} // namespace
} // namespace spritz
