/*
 * Creates the sound, vibration and frame-time objects and loads the sound clips apart from them.
 * StartSoundServices builds the objects at once and starts the decoding, and the
 * PendingSoundServices it returns holds the future result. Finish waits for the clips and puts
 * them into the manager's table, matched by index; BuildSoundServices does both steps in one go.
 * The effect table and the clip list both follow the order of content::kSoundClips, and that order
 * is all that joins them.
 */
#include "game/scene/SoundServicesBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/DesktopVibrator.hpp"
#include "engine/platform/Vibrator.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/gameplay/WaterSpray.hpp"
#include "game/scene/EagerAssets.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/scene/StreamBuilder.hpp"
#include "game/services/Android_Vibration.hpp"
#include "game/services/FPSDisplay.hpp"
#include "game/services/SoundManager.hpp"
#include "game/services/VibrationManager.hpp"

#include <memory>
#include <string_view>

namespace spritz {

std::shared_ptr<engine::AudioClip> LoadClip(const engine::Resources& resources, std::string_view name) {
    const auto path = resources.PathOf(name);
    return path ? engine::AudioClip::Load(*path) : nullptr;
}

namespace {

std::shared_ptr<const engine::Sprite> LoadIcon(const engine::Resources& resources, std::string_view name) {
    const auto path = resources.PathOf(name);
    return path ? engine::LoadSprite(path->string()) : nullptr;
}

// Either switch is enough: the program's flag or the deployment setting.
bool FrameTimeWanted(const SceneContext& ctx) {
    return ctx.showFrameTime || ctx.settings.GetString("show_frame_time") == "1";
}

// Every clip of the manager, one after another: the mixer is not to decode
// two at once.
PendingSoundServices::Clips LoadClips(const engine::Resources& resources) {
    PendingSoundServices::Clips clips;
    clips.music = LoadClip(resources, content::kMusic);
    for (const content::SoundClip& entry : content::kSoundClips) {
        // A clip that cannot be found is added as null, so the later entries keep their index.
        clips.effects.push_back(LoadClip(resources, entry.name));
    }
    clips.sprayLoop = LoadClip(resources, content::kSprayLoop);
    return clips;
}

SoundManager& BuildSoundManager(engine::Scene& scene, const SceneContext& ctx) {
    engine::GameObject& object = scene.CreateObject("SoundManager");
    // Music and effects share this source, so its volume is the music's and
    // each effect's scale is divided by it to keep the catalogue's mix.
    object.AddComponent<engine::AudioSource>().SetVolume(content::kMusicVolume);
    auto& sound = object.AddComponent<SoundManager>();
    for (std::size_t i = 0; i < content::kSoundClips.size(); ++i) {
        const content::SoundClip& entry = content::kSoundClips[i];
        // The position in the catalogue becomes the SoundName, so the enum and the catalogue have
        // to keep the same order. The clip stays null until Finish. With music at 0.5 and an
        // effect at 0.4, the scale is 0.8, and 0.5 * 0.8 gives 0.4 again.
        sound.m_ListSound.push_back({std::string(entry.name), static_cast<SoundName>(i), nullptr,
                                     entry.volume / content::kMusicVolume});
    }
    sound.SoundOn = LoadIcon(ctx.resources, "Sprite/IconSoundOn");
    sound.SoundOff = LoadIcon(ctx.resources, "Sprite/IconSoundOff");
    sound.MusicOn = LoadIcon(ctx.resources, "Sprite/IconMusicOn");
    sound.MusicOff = LoadIcon(ctx.resources, "Sprite/IconMusicOff");
    return sound;
}

} // namespace

// Keeps a weak reference to the manager's object beside the plain pointer, so that Finish can tell
// whether the pointer may still be used.
PendingSoundServices::PendingSoundServices(SoundServices services, std::future<Clips> clips)
    : m_services(services), m_soundObject(services.sound != nullptr ? services.sound->gameObject().weak()
                                                                    : std::weak_ptr<engine::GameObject>{}),
      m_clips(std::move(clips)) {}

// Has to come before Finish: once the clips have been taken, a later Finish does not start the
// loop.
void PendingSoundServices::StartSprayLoopOn(WaterSpray& spray) {
    m_sprayLoop = &spray;
    m_sprayObject = spray.gameObject().weak();
}

PendingSoundServices::~PendingSoundServices() {
    // A moved-from or finished object has no valid future, so only the one still holding the clips
    // does the work.
    if (m_clips.valid()) {
        Finish();
    }
}

SoundServices PendingSoundServices::Finish() {
    if (m_clips.valid()) {
        // Waits for the worker, or runs a deferred load right here. It also empties the future, so
        // a second Finish just returns the services.
        Clips clips = m_clips.get();
        if (m_soundObject.lock() != nullptr) {
            m_services.sound->m_BGMusic = std::move(clips.music);
            // Bounded by both lists, so a difference in length leaves the surplus entries alone.
            for (std::size_t i = 0; i < clips.effects.size() && i < m_services.sound->m_ListSound.size();
                 ++i) {
                m_services.sound->m_ListSound[i].clip = std::move(clips.effects[i]);
            }
        }
        if (m_sprayLoop != nullptr && m_sprayObject.lock() != nullptr) {
            StartSprayLoop(*m_sprayLoop, std::move(clips.sprayLoop));
        }
    }
    return m_services;
}

// The blocking form: returns only when the clips are loaded and in place.
SoundServices BuildSoundServices(engine::Scene& scene, const SceneContext& ctx) {
    return StartSoundServices(scene, ctx).Finish();
}

PendingSoundServices StartSoundServices(engine::Scene& scene, const SceneContext& ctx) {
    SoundServices services;
    services.sound = &BuildSoundManager(scene, ctx);

    // Installed before the manager is made: its creation sets the bridge up.
    if (ctx.headless) {
        engine::Vibrator::Use(std::make_shared<engine::DesktopVibrator>(
            std::string(Android_Vibration::kHostActivityClass), [](const engine::Rumble&) { return false; }));
    } else {
        engine::Vibrator::Use(
            std::make_shared<engine::DesktopVibrator>(std::string(Android_Vibration::kHostActivityClass)));
    }
    services.vibration = &scene.CreateObject("VibrationManager").AddComponent<VibrationManager>();

    if (FrameTimeWanted(ctx)) {
        services.frameTime = &scene.CreateObject("FPSDisplay").AddComponent<FPSDisplay>();
    }
    // Eager loading defers the work to the thread that calls Finish; otherwise a worker starts
    // now.
    const auto launch = EagerAssetLoading() ? std::launch::deferred : std::launch::async;
    // The worker gets its own copy of the resources, so it does not depend on ctx outliving this
    // call.
    return {services, std::async(launch, [resources = ctx.resources] { return LoadClips(resources); })};
}

} // namespace spritz
