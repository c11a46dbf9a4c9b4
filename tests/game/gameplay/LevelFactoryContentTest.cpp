// Every level the game ships builds a playable level object. (Whether all of
// its dirt can be reached from the play camera is a question for the content.)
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
