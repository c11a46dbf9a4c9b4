#pragma once

#include "game/scene/SceneContext.hpp"

#include <memory>

namespace engine {
class GameObject;
class Scene;
class TestAdNetwork;
} // namespace engine

namespace spritz {

class AdmobController;
class Theme;

// The waiting cover and the no-video message, over every other screen (an
// ad may be asked for from any of them).
void BuildAdPopups(engine::GameObject& canvas, const Theme& theme);

struct Ads {
    AdmobController* controller = nullptr;
    std::shared_ptr<engine::TestAdNetwork> network;
};

// The ad controller over the local test network, which answers as the
// deployment settings say ("test_ads_*", see engine/ads/README.md), and the
// network's full-screen view. The controller shows its two screens through
// the popup host and pays rewards kept from an earlier run to the popups of
// their type; build the canvas first.
Ads BuildAds(engine::Scene& scene, const SceneContext& ctx);

} // namespace spritz
