#include "game/scene/CollectionDisplayBuilder.hpp"

#include "content/Catalog.hpp"
#include "engine/assets/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/CameraWidthFit.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/meta/InventoryPreview.hpp"
#include "game/meta/InventoryPreviewGroup.hpp"
#include "game/scene/DisplayStage.hpp"
#include "game/scene/LevelFactory.hpp"
#include "game/scene/SoundServicesBuilder.hpp"

#include <string>
#include <vector>

namespace spritz {

namespace {

// The camera looks below the objects: they stand in the upper half, clear
// of the name and the button.
constexpr DisplayStageLook kStage{
    {0.0f, -200.0f, 0.0f}, {0.0f, 2.0f, -14.0f}, {0.0f, -1.1f, 0.0f}, 34.0f, {0.36f, 0.62f, 0.90f, 1.0f}};

// Half the width of a display's front row (three objects 1.25 apart), with room.
constexpr float kDisplayHalfWidth = 2.3f;

// The pointer aims into `catalog`, so it is good only while that object stays unchanged. With
// three daily collections, ids 0 to 2 give a list, while -1 and 3 give null.
const std::vector<DisplayItem>* ItemsOf(const LevelCatalog& catalog, PreviewKind kind, int id) {
    if (id < 0) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(id);
    switch (kind) {
    case PreviewKind::Group:
        return index < catalog.groups.size() ? &catalog.groups[index].display : nullptr;
    case PreviewKind::Daily:
        return index < catalog.daily.size() ? &catalog.daily[index].display : nullptr;
    case PreviewKind::Holiday:
        return index < catalog.holiday.size() ? &catalog.holiday[index].display : nullptr;
    }
    return nullptr;
}

// The display's own sound by its kind and id; empty when the content names none.
std::string_view SoundOf(PreviewKind kind, int id) {
    const auto pick = [id](const auto& names) {
        return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)]
                                                                      : std::string_view{};
    };
    switch (kind) {
    case PreviewKind::Group:
        return pick(content::kGroupDisplaySounds);
    case PreviewKind::Daily:
        return pick(content::kDailyDisplaySounds);
    case PreviewKind::Holiday:
        return pick(content::kHolidayDisplaySounds);
    }
    return {};
}

engine::GameObject* MakeDisplay(engine::Scene& scene, const LevelCatalog& catalog,
                                const engine::Resources* resources, PreviewKind kind, int id) {
    const std::vector<DisplayItem>* items = ItemsOf(catalog, kind, id);
    if (items == nullptr || items->empty()) {
        engine::Log::Warning("Collection preview: collection {} has no display; its picture stands in", id);
        return nullptr;
    }
    engine::GameObject& display = scene.CreateObject("Display" + std::to_string(id));
    display.SetActive(false);
    display.transform().SetPosition(kStage.origin);
    auto& group = display.AddComponent<InventoryPreviewGroup>();
    if (const std::string_view sound = SoundOf(kind, id); resources != nullptr && !sound.empty()) {
        group.m_Clip = LoadClip(*resources, sound);
        // As the effect table's entries: the shared source plays at the music's volume.
        group.m_Volume = 1.0f / content::kMusicVolume;
    }
    // Each object turns on its own spot: the tiers keep their places, framed
    // and centred, instead of circling into each other.
    for (const DisplayItem& item : *items) {
        engine::Transform& spot = AddTurntable(scene, display.transform());
        spot.SetLocalPosition(item.position);
        engine::GameObject& object = CreateDisplayLevel(scene, LoadLevelTemplate(catalog, item.level));
        object.transform().SetParent(&spot, false);
        object.transform().SetLocalPosition(engine::Vec3{0.0f});
        object.transform().SetLocalEulerAngles(item.rotation);
        object.transform().SetLocalScale(engine::Vec3{item.scale});
    }
    return &display;
}

} // namespace

void SetUpCollectionDisplays(InventoryPreview& preview, engine::Scene& scene, const LevelCatalog& catalog,
                             std::shared_ptr<const engine::Resources> resources) {
    engine::Camera& camera = AddDisplayCamera(scene, "DisplayCamera", kStage);
    // The front row whole across a narrow phone, with a margin.
    auto& fit = camera.gameObject().AddComponent<CameraWidthFit>();
    fit.m_HalfWidth = kDisplayHalfWidth;
    fit.m_Distance = glm::length(kStage.cameraOffset - kStage.lookAtOffset);
    fit.m_LeastFieldOfView = kStage.fieldOfView;
    preview.m_DisplayCamera = camera.gameObject().weak();
    // The catalogue outlives the scene's builders: the displays are made later.
    preview.m_MakeDisplay = [&scene, catalog, resources = std::move(resources)](PreviewKind kind, int id) {
        return MakeDisplay(scene, catalog, resources.get(), kind, id);
    };
}

} // namespace spritz
