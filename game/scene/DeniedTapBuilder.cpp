/*
 * Loads the sound for a refused tap and fits objects with the component that uses it; a caller can
 * load the clip once and hand it to several objects.
 */
#include "game/scene/DeniedTapBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/GameObject.hpp"
#include "game/scene/SoundServicesBuilder.hpp"
#include "game/scene/Theme.hpp"
#include "game/ui/DeniedTap.hpp"

namespace spritz {

std::shared_ptr<engine::AudioClip> LoadDeniedSound(const Theme& theme) {
    return theme.resources() != nullptr ? LoadClip(*theme.resources(), content::kLockedSound.name) : nullptr;
}

// A null sound, as a theme without resources gives, is stored as it is.
void AddDeniedTap(engine::GameObject& object, std::function<bool()> isDenied,
                  std::shared_ptr<engine::AudioClip> sound) {
    auto& tap = object.AddComponent<DeniedTap>();
    tap.m_IsDenied = std::move(isDenied);
    tap.m_Sound = std::move(sound);
    // As the effect table's entries: the shared source plays at the music's volume.
    tap.m_SoundVolume = content::kLockedSound.volume / content::kMusicVolume;
}

} // namespace spritz
