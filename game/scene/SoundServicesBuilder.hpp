#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class Resources;
class Scene;
} // namespace engine

namespace spritz {

struct SceneContext;
class SoundManager;
class VibrationManager;
class FPSDisplay;

struct SoundServices {
    SoundManager* sound = nullptr;
    VibrationManager* vibration = nullptr;
    // Only when the frame-time display was asked for.
    FPSDisplay* frameTime = nullptr;
};

// The "SoundManager" object (its audio source, the music, the effect table
// and the button icons from content) and the "VibrationManager" object with
// the desktop vibrator bridge (log only when headless). The frame-time
// display comes too when the deployment setting "show_frame_time" is "1" or
// the program asked for it.
SoundServices BuildSoundServices(engine::Scene& scene, const SceneContext& ctx);

// A content sound by resource name ("Sound/Win"); null when it cannot be had
// (the lookup or the decoder logs why), and whoever plays it then skips it.
std::shared_ptr<engine::AudioClip> LoadClip(const engine::Resources& resources, std::string_view name);

} // namespace spritz
