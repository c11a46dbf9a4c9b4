// Every level the game ships builds a playable level object, with its keys
// and diamonds on its surface where the stream reaches. (Whether all of its
// dirt can be reached from the play camera is a question for the content.)
#include "content/PlayCamera.hpp"
#include "engine/core/Ray.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/BonusLevel.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/scene/LevelFactory.hpp"
#include "tests/game/gameplay/WaterSplashTestSupport.hpp"

namespace spritz {
namespace {

class ShippedLevels : public test::SplashFixture {
  protected:
    // Builds each template, runs its first frame and checks what a player needs of it.
    void ExpectPlayable(const std::vector<LevelTemplate>& levels, const std::string& list) {
        ASSERT_FALSE(levels.empty()) << list;
        for (const LevelTemplate& made : levels) {
            engine::GameObject& object = made.create(scene());
            EXPECT_EQ(object.name().rfind("Missing level", 0), std::string::npos) << made.name;
            if (auto* bonus = object.GetComponent<BonusLevel>()) {
                bonus->m_Links = links;
                Step();
                EXPECT_GT(bonus->m_Target, 0) << made.name;
                EXPECT_EQ(bonus->m_Picture->transform().parent(), &object.transform()) << made.name;
            } else {
                auto* built = object.GetComponent<WaterSplash>();
                ASSERT_NE(built, nullptr) << made.name;
                built->m_Links = links;
                Step();
                EXPECT_FALSE(built->m_ObjectList.empty()) << made.name;
                EXPECT_GT(built->m_Target, 0) << made.name;
                EXPECT_GT(built->m_BrushSize, 0) << made.name;
                EXPECT_EQ(built->m_MaskTexture.size(), built->m_ObjectList.size()) << made.name;
                EXPECT_LT(built->FinishShare(), 1.0f) << made.name; // a share above 1 is never reached
            }
            scene().Destroy(object);
            Step();
        }
    }
};

// A pickup and what it stands on.
struct PickupOnSurface {
    std::string name;
    engine::Vec3 centre{0.0f};
    engine::Vec3 up{0.0f};
    float reach = 0.0f; // how far its model reaches below its centre, along -up
};

std::vector<PickupOnSurface> PickupsOf(engine::GameObject& level) {
    std::vector<PickupOnSurface> pickups;
    for (const char* kind : {"Diamond", "Key"}) {
        engine::GameObject* container = level.FindChild(kind);
        if (container == nullptr) {
            continue;
        }
        for (const engine::MeshRenderer* model : container->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Transform& pickup = model->transform().parent() == &container->transform()
                                                  ? model->transform()
                                                  : *model->transform().parent();
            PickupOnSurface on{level.name() + " " + pickup.gameObject().name(), pickup.position(),
                               pickup.up()};
            for (const engine::Vec3& vertex : model->mesh()->positions) {
                on.reach = std::max(on.reach,
                                    glm::dot(on.centre - model->transform().TransformPoint(vertex), on.up));
            }
            pickups.push_back(on);
        }
        container->SetActive(false); // rays from here on see the object alone
    }
    return pickups;
}

// Whether the play camera, as the object turns, sees `point` on the object.
bool SeenByThePlayCamera(engine::Vec3 point) {
    for (int degrees = 0; degrees < 360; degrees += 10) {
        const float turn = glm::radians(static_cast<float>(degrees));
        // The object turning one way is the camera going round it the other.
        const engine::Vec3 camera{-content::kPlayCameraDistance * std::sin(turn), content::kPlayCameraHeight,
                                  -content::kPlayCameraDistance * std::cos(turn)};
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(engine::Ray(camera, point - camera), hit) &&
            glm::length(hit.point - point) < 0.01f) {
            return true;
        }
    }
    return false;
}

TEST_F(ShippedLevels, EveryKeyAndDiamondSitsOnItsObjectWhereTheStreamReaches) {
    engine::AssetErrors errors;
    const auto catalog =
        LoadLevelCatalog(std::filesystem::path(SPRITZ_TEST_CONTENT_DIR) / "levels" / "catalog.json", errors);
    ASSERT_TRUE(catalog) << errors.size() << " catalogue errors";
    std::vector<std::vector<LevelTemplate>> lists{LoadNormalLevelTemplates(*catalog)};
    for (auto& list : LoadDailyLevelTemplates(*catalog)) {
        lists.push_back(std::move(list));
    }
    for (auto& list : LoadHolidayLevelTemplates(*catalog)) {
        lists.push_back(std::move(list));
    }
    int checked = 0;
    for (const auto& list : lists) {
        for (const LevelTemplate& made : list) {
            engine::GameObject& object = made.create(scene());
            auto* surface = object.GetComponent<WaterSplash>();
            if (surface == nullptr) {
                // A bonus level: its picture is all diamonds, standing on nothing by design.
                EXPECT_NE(object.GetComponent<BonusLevel>(), nullptr) << object.name();
                scene().Destroy(object);
                Step();
                continue;
            }
            surface->m_Links = links;
            Step();
            for (const PickupOnSurface& pickup : PickupsOf(object)) {
                ++checked;
                engine::RaycastHit under;
                ASSERT_TRUE(engine::Physics::Raycast(engine::Ray(pickup.centre, -pickup.up), under, 1.0f))
                    << pickup.name << " has nothing under it";
                // Its underside on the surface or a little into it, never above it.
                EXPECT_LE(under.distance, pickup.reach + 0.002f) << pickup.name << " floats";
                EXPECT_GE(under.distance, pickup.reach * 0.6f) << pickup.name << " sinks into its object";
                EXPECT_GT(glm::dot(under.normal, pickup.up), 0.7f)
                    << pickup.name << " stands beside the surface";
                EXPECT_TRUE(SeenByThePlayCamera(under.point))
                    << pickup.name << " is out of the stream's reach";
            }
            scene().Destroy(object);
            Step();
        }
    }
    EXPECT_GT(checked, 60) << "keys on two levels in three, diamonds besides";
}

TEST_F(ShippedLevels, EveryNormalDailyAndHolidayLevelBuildsAPlayableObject) {
    engine::AssetErrors errors;
    const auto catalog = spritz::LoadLevelCatalog(
        std::filesystem::path(SPRITZ_TEST_CONTENT_DIR) / "levels" / "catalog.json", errors);
    ASSERT_TRUE(catalog) << errors.size() << " catalogue errors";
    ExpectPlayable(LoadNormalLevelTemplates(*catalog), "normal");
    for (const auto& list : LoadDailyLevelTemplates(*catalog)) {
        ExpectPlayable(list, "daily");
    }
    for (const auto& list : LoadHolidayLevelTemplates(*catalog)) {
        ExpectPlayable(list, "holiday");
    }
}

} // namespace
} // namespace spritz
