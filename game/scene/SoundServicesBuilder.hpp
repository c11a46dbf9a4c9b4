#pragma once

#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Resources;
class Scene;
} // namespace engine

namespace spritz {

struct SceneContext;
class SoundManager;
class VibrationManager;
class FPSDisplay;
class WaterSpray;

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

// The same, with the clips (and the spray loop) decoding on one worker
// thread while the caller builds on; Finish puts them in place and starts
// the spray loop it was given. Call it before anything else decodes sound
// (the mixer decodes one clip at a time) and before the first frame's
// update. Going away unfinished, it finishes.
class PendingSoundServices {
  public:
    struct Clips {
        std::shared_ptr<engine::AudioClip> music;
        std::vector<std::shared_ptr<engine::AudioClip>> effects; // catalogue order
        std::shared_ptr<engine::AudioClip> sprayLoop;
    };
    PendingSoundServices(SoundServices services, std::future<Clips> clips);
    PendingSoundServices(PendingSoundServices&&) = default;
    PendingSoundServices& operator=(PendingSoundServices&&) = delete;
    ~PendingSoundServices();

    SoundServices Finish();
    // The stream's spray loop (built with SprayLoop::HandedIn), started by Finish.
    void StartSprayLoopOn(WaterSpray& spray);

  private:
    SoundServices m_services;
    // Finish may come after the scene is gone (its first frame never ran):
    // the clips then go nowhere.
    std::weak_ptr<engine::GameObject> m_soundObject;
    WaterSpray* m_sprayLoop = nullptr;
    std::weak_ptr<engine::GameObject> m_sprayObject;
    std::future<Clips> m_clips;
};
PendingSoundServices StartSoundServices(engine::Scene& scene, const SceneContext& ctx);

} // namespace spritz
