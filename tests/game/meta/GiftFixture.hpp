/*
 * Extends the result scene with what the gift popup needs, so that tests can open it and play its
 * reward video without a real ad service. The constructor wires the popup's objects, gives its box
 * a small skeleton, and connects an ad controller to a test network. Afterwards Run moves the
 * network and the scene forward together, which is how a video loads or plays on.
 */
#pragma once

#include "engine/ads/TestAdNetwork.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalConfig.hpp"
#include "game/meta/PopupGift.hpp"
#include "tests/game/ui/PopupResultFixture.hpp"

#include <memory>
#include <string>

namespace spritz::testing {

// The result scene's gift with its buttons, card and box, and an ad
// controller over the test network whose videos last 8 s.
class GiftScene : public ResultScene {
  public:
    explicit GiftScene(std::initializer_list<std::pair<std::string, int>> stored = {}) : ResultScene(stored) {
        engine::GameObject& root = gift->gameObject();
        gift->m_ButtonOpen = &Child(root, "ButtonOpen");
        gift->m_ButtonClose = &Child(root, "ButtonClose");
        gift->m_TextClose = &gift->m_ButtonClose->AddComponent<engine::Text>();
        gift->m_Card = &Child(root, "Card");
        gift->m_Gun = &Child(*gift->m_Card, "Gun").AddComponent<engine::Image>();
        gift->m_Money = &Child(*gift->m_Card, "Money");
        gift->m_ImageMoney = &Child(root, "ImageMoney");
        for (int i = 0; i < 20; ++i) {
            gift->m_Coins.push_back(&Child(root, "Coin" + std::to_string(i)));
        }
        // One sprite for each tool id, so the list can be indexed by any id below MAX_TOOL.
        for (int id = 0; id < GlobalConfig::MAX_TOOL; ++id) {
            gift->m_ItemSprites.push_back(std::make_shared<engine::Sprite>());
        }
        auto data = std::make_shared<engine::SkeletonData>();
        // A single part with no picture is enough. Each of the four animations gently scales it
        // from 1 to 1.1 over half a second, so they have a real length to play through.
        data->parts = {{"base", nullptr, {-10, -10, 20, 20}, engine::Color::White()}};
        for (const char* name : {"fall down", "idle3", "open phase1", "idle2"}) {
            data->animations.push_back({name,
                                        {{"base", engine::AnimatedProperty::Scale,
                                          engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.1f}})}}});
        }
        gift->m_Anim = &Child(root, "Box").AddComponent<engine::SkeletonGraphic>();
        gift->m_Anim->SetSkeletonData(data);

        network = std::make_shared<engine::TestAdNetwork>(engine::TestAdSettings{});
        engine::GameObject& adsObject = scene().CreateObject("TestAds");
        // The controller stays off until its network and the receiver of the reward are set, so it
        // does not become active half connected.
        adsObject.SetActive(false);
        ads = &adsObject.AddComponent<AdmobController>();
        ads->SetNetwork(network);
        ads->SetReceiver(RewardVideoType::SURPRISE_BOX,
                         std::static_pointer_cast<PopupGift>(gift->shared_from_this()));
        adsObject.SetActive(true);
        Run(1.0f); // the first video loads
    }
    // Runs whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest frame, so
    // 1.0 s gives 60 frames. In each frame the network moves first, so the scene's step already
    // sees what the network did.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            network->Advance(engine::Time::kFixedStep);
            Step();
        }
    }
    // The extra step gives the popup one frame after it is shown, before a test looks at it.
    void Open() {
        ui->ShowPopup(PopupName::PopupGift, false);
        Step();
    }
    bool CloseShown() const { return gift->m_ButtonClose->activeSelf(); }

    // Shared with the controller, so that Run can drive the same network the controller uses. The
    // controller itself belongs to the scene and is only pointed to.
    std::shared_ptr<engine::TestAdNetwork> network;
    AdmobController* ads = nullptr;

  private:
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = scene().CreateObject(name, &parent.transform());
        engine::RectOf(object);
        return object;
    }
};

} // namespace spritz::testing
