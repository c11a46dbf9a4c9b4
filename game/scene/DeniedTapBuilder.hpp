#pragma once

#include <functional>
#include <memory>

namespace engine {
class AudioClip;
class GameObject;
} // namespace engine

namespace spritz {

class Theme;

// The soft "not yet" sound of a denied tap; null without content.
std::shared_ptr<engine::AudioClip> LoadDeniedSound(const Theme& theme);

// A tap on `object` that `isDenied` turns down shakes it and plays `sound`.
void AddDeniedTap(engine::GameObject& object, std::function<bool()> isDenied,
                  std::shared_ptr<engine::AudioClip> sound);

} // namespace spritz
