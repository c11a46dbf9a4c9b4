#pragma once

#include <memory>

namespace engine {
class GameObject;
struct SkeletonData;
} // namespace engine

namespace spritz {

class PlayScene;
class Theme;

// The gift box for the skeletal stand-in: a body and a lid, and the drop
// ("fall down"), the wobble ("idle3"), the burst ("open phase1") and the
// open box ("idle2").
std::shared_ptr<const engine::SkeletonData> GiftSkeleton(const Theme& theme);

// The surprise gift: the box, the prize card, the video button, the close
// button and the money counter the coins fly to.
void BuildGift(engine::GameObject& canvas, const Theme& theme, PlayScene& playScene);

} // namespace spritz
