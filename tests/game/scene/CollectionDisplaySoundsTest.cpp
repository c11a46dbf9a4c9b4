/*
 * Opens the collection preview for four collections in one running play scene and compares the
 * clip name on each collection's display with the expected sound. A case's kind picks one of the
 * preview's three display lists, and its id is the index in that list.
 */
#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/InventoryPreviewGroup.hpp"
#include "game/meta/PopupInventory.hpp"
#include "game/meta/PopupInventoryPreview.hpp"
#include "game/ui/PlayScene.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <gtest/gtest.h>
#include <string>

namespace spritz {
namespace {

using CollectionDisplaySounds = PlaySceneTest;

// Each display the preview makes carries the content's sound of its collection.
TEST_F(CollectionDisplaySounds, EachDisplayCarriesItsCollectionsOwnSound) {
    Build();
    Frames(2);
    PopupInventory* inventory = PlayScene::Instance()->m_PopupInventory;
    ASSERT_NE(inventory, nullptr);
    InventoryPreview& preview = *inventory->m_InventoryPreview;
    struct Case {
        PreviewKind kind;
        int id;
        const char* sound;
    };
    const Case cases[] = {{PreviewKind::Group, 0, "DisplayKitchenWare"},
                          {PreviewKind::Group, 7, "DisplayChess"},
                          {PreviewKind::Daily, 2, "DisplayCrystalGarden"},
                          {PreviewKind::Holiday, 0, "DisplayChristmas"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        OpenCollectionPreview(c.id, 0, c.kind);
        Frames(1);
        // Ids count within their kind: {Group, 0} and {Holiday, 0} are both index 0, but of
        // different lists.
        const auto& displays = c.kind == PreviewKind::Group   ? preview.m_Groups
                               : c.kind == PreviewKind::Daily ? preview.m_DailyGroups
                                                              : preview.m_HolidayGroups;
        ASSERT_LT(static_cast<std::size_t>(c.id), displays.size());
        // The list does not own the display: `lock()` yields null once it is gone, which the next
        // check turns into a failure.
        const auto display = displays[static_cast<std::size_t>(c.id)].lock();
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(display->activeSelf());
        const auto* group = display->GetComponent<InventoryPreviewGroup>();
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->m_Clip, nullptr);
        EXPECT_EQ(group->m_Clip->name(), c.sound);
        // The cases share one scene, so the preview is hidden here and the next opening starts
        // from a closed one.
        inventory->m_InventoryPreview->gameObject().SetActive(false);
    }
}

} // namespace
} // namespace spritz
