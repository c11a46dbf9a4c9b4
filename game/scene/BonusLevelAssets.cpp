// The bonus level object: a root with the level's placement and the diamond
// picture its BonusLevel builds at start from the shared diamond model.
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/scene/GameLinks.hpp"
#include "game/scene/LevelAssets.hpp"
#include "game/scene/LevelFactory.hpp"

#include <algorithm>

namespace spritz {
namespace {

// A diamond of the picture fills its grid cell (in the diamond's own space,
// before the picture's diamond scale): it touches its neighbours' edges.
constexpr float kCellHalf = 0.5f * BonusLevel::kSpacing / BonusLevel::kDiamondScale;

// The picture's gems in a deep blue, less glassy than a level's loose
// diamond: the pale crystal of those would vanish into the pale sky behind.
constexpr engine::Color kGemTint{0.32f, 0.40f, 1.0f, 1.0f};
constexpr float kGemCrystal = 0.4f;

BonusLevel::DiamondFactory DiamondOf(PickupModel model) {
    auto deep = std::make_shared<engine::Material>(*model.material);
    deep->SetColor("_Color", kGemTint);
    deep->SetFloat("_Crystal", kGemCrystal);
    model.material = std::move(deep);
    engine::Vec3 low;
    engine::Vec3 high;
    model.mesh->Bounds(low, high);
    const float halfSize = std::max(0.5f * std::max({high.x - low.x, high.y - low.y, high.z - low.z}), 1e-4f);
    const float modelScale = 0.9f * kCellHalf / halfSize;
    return [model = std::move(model), modelScale](engine::Scene& scene,
                                                  engine::Transform& parent) -> engine::GameObject& {
        engine::GameObject& diamond = scene.CreateObject("Diamond", &parent);
        diamond.SetTag("Diamond");
        diamond.AddComponent<engine::SphereCollider>().SetRadius(kCellHalf);
        engine::GameObject& gem = scene.CreateObject("Gem", &diamond.transform());
        gem.transform().SetLocalScale(engine::Vec3(modelScale));
        gem.AddComponent<engine::MeshRenderer>(model.mesh, model.material);
        return diamond;
    };
}

} // namespace

std::shared_ptr<const LevelAssets> BuildBonusAssets(const LoadedLevel& level) {
    if (!level.bonusPicture) {
        engine::Log::Error("Bonus level \"{}\" has no picture", level.descriptor.name);
        return MissingLevelStandIn(level.descriptor.name);
    }
    auto assets = std::make_shared<LevelAssets>();
    assets->name = level.descriptor.name;
    assets->descriptor = level.descriptor;
    assets->bonusPicture = TextureOf(*level.bonusPicture, level.descriptor.name + " picture");
    return assets;
}

engine::GameObject& InstantiateBonusLevel(engine::Scene& scene, const LevelAssets& assets,
                                          const PickupModels* pickups) {
    const LevelDescriptor& d = assets.descriptor;
    engine::GameObject& root = scene.CreateObject(assets.name);
    root.transform().SetLocalEulerAngles(d.rotation);
    root.transform().SetLocalScale(engine::Vec3(d.scale));
    auto& bonus = root.AddComponent<BonusLevel>();
    bonus.m_Links = MakeWaterSplashLinks();
    bonus.m_Texture = assets.bonusPicture;
    bonus.m_PercentToFinish = d.percentToFinish;
    // Null pickups fall back to the plain models.
    const PickupModels& models = pickups != nullptr ? *pickups : *PlainPickupModels();
    // DiamondOf takes the model by value, so the level's factory keeps its own copy and does not
    // refer back to `pickups`.
    bonus.m_DiamondPrefab = DiamondOf(models.diamond);
    return root;
}

} // namespace spritz
