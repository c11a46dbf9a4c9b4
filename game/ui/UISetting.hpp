#pragma once

#include "engine/core/Component.hpp"

#include <memory>

namespace engine {
class Image;
struct Sprite;
} // namespace engine

namespace spritz {

// The settings panel's sound and vibration toggles: each shows its on or off
// icon at the sprite's own size and flips the setting when pressed.
class UISetting : public engine::Component {
  public:
    engine::Image* m_ImageSound = nullptr;
    engine::Image* m_ImageVibrate = nullptr;
    std::shared_ptr<const engine::Sprite> SoundOn, SoundOff, VibrateOn, VibrateOff;

    void OnSound();
    void OnVibrate();

  protected:
    void OnEnable() override;

  private:
    void Show(engine::Image* image, const std::shared_ptr<const engine::Sprite>& sprite) const;
};

} // namespace spritz
