/*
 * Scene tests for the turning tool model shown on the shop card. They open the shop through the
 * play scene, let frames or seconds pass, then inspect the scene's cameras and the preview's tool
 * objects. The first test ties the preview camera's target texture to the card's image and checks
 * the rotation; the second follows equipping, closing and reopening.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/meta/PopupShop.hpp"
#include "game/meta/ToolPreview.hpp"
#include "game/ui/PlayScene.hpp"
#include "tests/game/scene/PlaySceneHarness.hpp"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace spritz {
namespace {

// Builds the scene and caches raw pointers to the canvas and shop for the test body. The fatal
// asserts run in dereference order, and a failure in SetUp keeps the body from running on null
// pointers.
class ShopToolPreview : public PlaySceneTest {
  protected:
    void SetUp() override {
        Build();
        Frames(2);
        canvas = PlayScene::Instance();
        ASSERT_NE(canvas, nullptr);
        shop = canvas->m_PopupShop;
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->m_ToolPreview, nullptr);
    }

    // The tests expect two cameras here with the shop open and one once it has closed, so the
    // preview's camera must drop out of this search on closing.
    std::vector<engine::Camera*> DrawingCameras() const {
        return runtime->scene().FindObjectsOfType<engine::Camera>();
    }
    // The tool ids whose model is on, and whether each of those has a mesh to draw.
    std::vector<std::size_t> ToolsShown() const {
        std::vector<std::size_t> shown;
        const std::vector<engine::GameObject*>& tools = shop->m_ToolPreview->m_Tools;
        for (std::size_t id = 0; id < tools.size(); ++id) {
            if (tools[id] != nullptr && tools[id]->activeInHierarchy()) {
                EXPECT_FALSE(tools[id]->GetComponentsInChildren<engine::MeshRenderer>().empty()) << id;
                shown.push_back(id);
            }
        }
        return shown;
    }

    PlayScene* canvas = nullptr;
    PopupShop* shop = nullptr;
};

TEST_F(ShopToolPreview, TheEquippedNozzleTurnsBeforeItsOwnCameraInThePictureOnTheCard) {
    canvas->ShowPopup(PopupName::PopupShop, true);
    Seconds(0.5f);
    // The game goes on behind the card, dimmed; the preview has a camera of its own.
    const std::vector<engine::Camera*> cameras = DrawingCameras();
    ASSERT_EQ(cameras.size(), 2u) << "the play view's and the preview's";
    ASSERT_NE(std::find(cameras.begin(), cameras.end(), engine::Camera::main()), cameras.end());
    // With exactly two cameras and the main one among them, whichever end is not the main camera
    // is the preview's.
    const engine::Camera& camera =
        cameras.front() == engine::Camera::main() ? *cameras.back() : *cameras.front();
    EXPECT_TRUE(camera.transform().IsChildOf(shop->m_ToolPreview->transform()));
    ASSERT_NE(camera.targetTexture(), nullptr);
    // The card shows what that camera draws.
    engine::Transform* panel = shop->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    engine::Transform* picture = panel->Find("ToolPicture");
    ASSERT_NE(picture, nullptr);
    const engine::Image* image = picture->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite(), nullptr);
    // Compares texture pointers, so the card must use the very texture the camera renders into,
    // not a copy.
    EXPECT_EQ(image->sprite()->texture, camera.targetTexture());
    EXPECT_TRUE(picture->gameObject().activeInHierarchy());

    EXPECT_EQ(ToolsShown(), std::vector<std::size_t>{0});
    const engine::Quat before = shop->m_ToolPreview->m_Tools[0]->transform().rotation();
    Seconds(1.0f);
    const engine::Quat after = shop->m_ToolPreview->m_Tools[0]->transform().rotation();
    // The absolute value is needed because q and -q are the same rotation. A dot of 0.9999 is an
    // angle of 2 * acos(0.9999), about 1.6 degrees, so the model must have turned further than
    // that.
    EXPECT_LT(std::abs(glm::dot(before, after)), 0.9999f) << "the model turns";
}

TEST_F(ShopToolPreview, FollowsTheEquippedToolAndLeavesNothingDrawnWhenTheShopCloses) {
    canvas->ShowPopup(PopupName::PopupShop, true);
    Seconds(0.5f);
    player().UnlockTool(5);
    // Calls the equip handler directly, with no tap, and allows one frame for the preview to
    // switch.
    shop->OnEquip(5);
    Frames(1);
    EXPECT_EQ(ToolsShown(), std::vector<std::size_t>{5});
    player().UnlockTool(12);
    shop->OnEquip(12);
    Frames(1);
    EXPECT_EQ(ToolsShown(), std::vector<std::size_t>{12});

    canvas->HidePopup(PopupName::PopupShop);
    Seconds(0.5f);
    const std::vector<engine::Camera*> cameras = DrawingCameras();
    ASSERT_EQ(cameras.size(), 1u);
    EXPECT_EQ(cameras.front(), engine::Camera::main()) << "only the play view's camera draws";
    EXPECT_TRUE(ToolsShown().empty());

    // Open again: the tool equipped last is the one shown.
    canvas->ShowPopup(PopupName::PopupShop, true);
    Seconds(0.5f);
    // Nothing was equipped since the close, so tool 12 has to come from state that outlasted it.
    EXPECT_EQ(ToolsShown(), std::vector<std::size_t>{12});
}

} // namespace
} // namespace spritz
