#include "engine/assets/ContentFolder.hpp"
#include "engine/assets/GltfReader.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/PlayerInfo.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/scene/EagerAssets.hpp"
#include "game/scene/StreamBuilderParts.hpp"

#include <fmt/format.h>
#include <limits>
#include <memory>
#include <vector>

namespace spritz::stream {
namespace {

using engine::Vec3;

std::shared_ptr<engine::Material> MakeMaterial(const LevelCatalog& catalog, const LevelMaterial& look) {
    auto material = std::make_shared<engine::Material>(look.shader);
    for (const auto& [property, file] : look.textures) {
        // A texture that cannot be read is logged by the loader; the model
        // then shows in its plain colour.
        if (auto texture = engine::Texture2D::LoadPng(catalog.Path(file))) {
            material->SetTexture(property, std::move(texture));
        }
    }
    for (const auto& [property, value] : look.colors) {
        material->SetColor(property, engine::Color(value.x, value.y, value.z, value.w));
    }
    for (const auto& [property, value] : look.floats) {
        material->SetFloat(property, value);
    }
    return material;
}

// Where the water leaves the model, and how long the model is along z.
struct Mouth {
    Vec3 centre{0.0f};
    float length = 0.0f;
};

Mouth FindMouth(const engine::GltfModel& model) {
    float minZ = std::numeric_limits<float>::max();
    float maxZ = std::numeric_limits<float>::lowest();
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const int mesh = model.nodes[i].mesh;
        if (mesh < 0) {
            continue;
        }
        const engine::Mat4 world = model.WorldMatrix(static_cast<int>(i));
        for (const Vec3& p : model.meshes[static_cast<std::size_t>(mesh)].positions) {
            const Vec3 q = Vec3(world * engine::Vec4(p, 1.0f));
            points.push_back(q);
            minZ = std::min(minZ, q.z);
            maxZ = std::max(maxZ, q.z);
        }
    }
    Mouth mouth;
    if (points.empty()) {
        return mouth;
    }
    mouth.length = maxZ - minZ;
    // The mouth is the rim of the foremost points: their average is its centre.
    const float rim = maxZ - 0.02f * mouth.length;
    Vec3 sum{0.0f};
    int count = 0;
    for (const Vec3& p : points) {
        if (p.z >= rim) {
            sum += p;
            ++count;
        }
    }
    mouth.centre = Vec3(sum.x / static_cast<float>(count), sum.y / static_cast<float>(count), maxZ);
    return mouth;
}

} // namespace

namespace {

// Reads the nozzle's model and builds it under the tool's object the first
// time that object is switched on (the equipped tool at start, another when
// the player equips or previews it), so a start never reads models nobody sees.
class NozzleModel : public engine::Component {
  public:
    std::filesystem::path m_Root; // the catalogue's folder
    CatalogModel m_Nozzle;
    int m_Id = 0;

    void Awake() override { Build(); }
    // Reads and builds the model once; later calls do nothing.
    void Build();
    // The folder of the model's files.
    std::filesystem::path Folder() const { return (m_Root / m_Nozzle.model).parent_path(); }

  private:
    bool m_built = false;
};

// Reads the equipped tool's model at start, before the first spray shows it,
// and has the other tools' files fetched (where they are not at hand, as in
// a browser) once the first level is being played, not before it.
class NozzlePreload : public engine::Component {
  public:
    std::vector<NozzleModel*> m_Models; // by tool id

    void Start() override {
        const PlayerInfo* player = scene().FindObjectOfType<PlayerInfo>(true);
        const int tool = player != nullptr ? player->m_CurrentTool : 0;
        if (tool >= 0 && static_cast<std::size_t>(tool) < m_Models.size()) {
            m_Models[static_cast<std::size_t>(tool)]->Build();
        }
    }

    void Update() override {
        const GameManager* game = scene().FindObjectOfType<GameManager>();
        if (m_fetchAsked || m_Models.empty() || game == nullptr || game->m_CurrentLevelObject == nullptr ||
            game->IsWaitingForLevel()) {
            return;
        }
        m_fetchAsked = true;
        engine::FetchContentFolderAhead(m_Models.front()->Folder());
    }

  private:
    bool m_fetchAsked = false;
};

void NozzleModel::Build() {
    if (m_built) {
        return;
    }
    m_built = true;
    engine::Scene& scene = gameObject().scene();
    LevelCatalog catalog;
    catalog.root = m_Root;
    engine::AssetErrors errors;
    engine::FetchContentFile(catalog.Path(m_Nozzle.model));
    std::optional<engine::GltfModel> model = engine::ReadGltf(catalog.Path(m_Nozzle.model), m_Root, errors);
    const Mouth mouth = model ? FindMouth(*model) : Mouth{};
    if (!model || mouth.length <= 0.0f) {
        engine::LogAssetErrors(errors);
        engine::Log::Warning("Water stream: tool {} has no nozzle model to show ({})", m_Id, m_Nozzle.model);
        return;
    }

    const float scale = kNozzleLength / mouth.length;
    engine::GameObject& body = scene.CreateObject("Model", &transform());
    // The stream object's up points down towards the player (it keeps the
    // camera side up while aiming down), so the model turns half a turn about
    // its barrel to hold its grip that way.
    body.transform().SetLocalScale(Vec3(scale));
    body.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    body.transform().SetLocalPosition(Vec3(mouth.centre.x, mouth.centre.y, -mouth.centre.z) * scale);

    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    meshes.reserve(model->meshes.size());
    for (engine::Mesh& mesh : model->meshes) {
        meshes.push_back(std::make_shared<const engine::Mesh>(std::move(mesh)));
    }
    const std::shared_ptr<engine::Material> material = MakeMaterial(catalog, m_Nozzle.material);
    // Parents come before their children in the node list.
    std::vector<engine::Transform*> placed;
    placed.reserve(model->nodes.size());
    for (const engine::GltfNode& node : model->nodes) {
        engine::Transform* nodeParent =
            node.parent < 0 ? &body.transform() : placed[static_cast<std::size_t>(node.parent)];
        engine::GameObject& object = scene.CreateObject(node.name, nodeParent);
        object.transform().SetLocalPositionAndRotation(node.translation, node.rotation);
        object.transform().SetLocalScale(node.scale);
        if (node.mesh >= 0) {
            object.AddComponent<engine::MeshRenderer>(meshes[static_cast<std::size_t>(node.mesh)], material);
        }
        placed.push_back(&object.transform());
    }
}

} // namespace

engine::GameObject& BuildNozzle(engine::Scene& scene, engine::Transform& parent, const LevelCatalog& catalog,
                                int id) {
    engine::GameObject& root = scene.CreateObject(fmt::format("Tool{:02}", id), &parent);
    root.SetActive(false);
    auto& model = root.AddComponent<NozzleModel>();
    model.m_Root = catalog.root;
    model.m_Nozzle = catalog.tools.at(static_cast<std::size_t>(id)).nozzle;
    model.m_Id = id;
    if (EagerNozzleModels()) {
        model.Build();
    }
    return root;
}

void PreloadEquippedNozzle(engine::GameObject& holder, const std::vector<engine::GameObject*>& nozzles) {
    auto& preload = holder.AddComponent<NozzlePreload>();
    for (engine::GameObject* nozzle : nozzles) {
        preload.m_Models.push_back(nozzle->GetComponent<NozzleModel>());
    }
}

} // namespace spritz::stream
