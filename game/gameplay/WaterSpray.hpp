#pragma once

#include "engine/flow/Behaviour.hpp"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace spritz {

// The spray's sound and the aim circle under the finger. The cleaning surface
// calls On() or Off() every frame the stream is on or off, and ShowAim() /
// HideAim() when the finger goes down or up. Lives on an object that stays
// active: the water stream object is switched off every frame nothing is hit,
// which would end the fade and the aim sequences half-way.
class WaterSpray : public engine::Behaviour {
  public:
    // The spray loop; content starts it looping, this component only sets its volume.
    engine::AudioSource* m_Audio = nullptr;
    // A fade-out was started by Off() and no On() came since.
    bool fading = true;
    // The HUD's aim circle, shown while the finger is down.
    engine::GameObject* m_AimCircle = nullptr;

    static constexpr const char* kFadeOut = "CoFadeOut";
    static constexpr const char* kShowAim = "CoShowAim";
    static constexpr const char* kHideAim = "CoHideAim";

    void ShowAim();
    void HideAim();
    // The stream is on in this frame: full volume, the fade starts over.
    void On();
    // The stream is off in this frame: the sound fades out once.
    void Off();

    // The volume falls from 1 to silence in 1/3 s.
    engine::Co CoFadeOut();
    // The circle appears at 0.85 of its size and grows to full size in 0.6 s.
    engine::Co CoShowAim();
    // The circle shrinks from full size and disappears at 0.7 of it (two or three frames).
    engine::Co CoHideAim();

  private:
    void SetVolume(float volume);
    // With the sound switched off, stops any fade and mutes at once; true then.
    bool SilenceWhileSoundIsOff();
};

} // namespace spritz
