/*
 * Checks how a level catalogue is read from JSON and which damage makes the loader refuse it.
 * SmallCatalog builds a minimal valid catalogue in memory, and the fixture lays out the files it
 * refers to in a temporary folder. A test changes the JSON, then Load writes it to disk and runs
 * the real loader on it. Lost level files are expected to give warnings and a loaded catalogue,
 * while the damage in BrokenCatalog must give an error naming the field.
 */
#include "game/level/LevelCatalog.hpp"

#include "LevelFixture.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace spritz::test {
namespace {

using nlohmann::json;

// A catalogue of one level (the fixture's) with everything the game needs.
json SmallCatalog() {
    // The paths are relative to the catalogue's folder and name files that CatalogFixture copies
    // into its level subfolder.
    const json material = {{"shader", "background"}, {"textures", {{"_MainTex", "level/plate_clean.png"}}}};
    const json model = {{"model", "level/model.glb"}, {"material", material}};
    // In these braces a list made only of pairs that start with a string becomes an object, and
    // other lists become arrays. Empty lists are spelled json::array() because empty braces would
    // not give one.
    return {
        {"levels", {"level/level.json"}},
        {"groups",
         {{{"textKey", "ID_KITCHEN_WARE"}, {"levels", {1}}, {"display", {{{"level", "level/level.json"}}}}}}},
        {"daily", json::array()},
        {"holiday", {{{"name", "Christmas"}, {"levels", {"level/level.json"}}, {"display", json::array()}}}},
        {"backgrounds",
         {{"plain", {material, material}},
          {"color", {material, material, material}},
          {"snow",
           {{"flake", "level/plate_clean.png"}, {"rate", 10}, {"size", {0.1, 0.2}}, {"speed", {0.5, 1.0}}}}}},
        {"pickups", {{"diamond", model}, {"key", model}}},
        {"tools",
         {{{"model", "level/model.glb"}, {"icon", "level/plate_clean.png"}, {"material", material}}}},
        {"waterLevels",
         {{{"sprayRate", 100},
           {"sprayRadius", 0.05},
           {"sprayAngle", 4},
           {"splashBigSize", {0.1, 0.2}},
           {"splashSmallSize", {0.02, 0.04}}}}},
    };
}

class CatalogFixture : public ::testing::Test {
  protected:
    CatalogFixture() {
        std::filesystem::create_directories(root.path() / "level");
        // The level fixture's folder is flat; copy_file takes regular files only and would throw
        // on a subfolder.
        for (const auto& entry : std::filesystem::directory_iterator(level.folder.path())) {
            std::filesystem::copy_file(entry.path(), root.path() / "level" / entry.path().filename());
        }
    }
    // Each call overwrites catalog.json, so a test passes a changed JSON value and need not touch
    // the files.
    std::optional<LevelCatalog> Load(const json& catalog, engine::AssetErrors& errors) {
        WriteText(root.path() / "catalog.json", catalog.dump());
        return LoadLevelCatalog(root.path() / "catalog.json", errors);
    }

    LevelFixture level;
    TempFolder root;
};

TEST_F(CatalogFixture, ReadsEverySection) {
    engine::AssetErrors errors;
    const std::optional<LevelCatalog> catalog = Load(SmallCatalog(), errors);
    ASSERT_TRUE(catalog) << errors.front().ToString();
    EXPECT_EQ(catalog->levels.size(), 1u);
    ASSERT_EQ(catalog->groups.size(), 1u);
    // Groups name levels by number counted from 1, so the single level is 1 and not 0.
    EXPECT_EQ(catalog->groups[0].levels, std::vector<int>{1});
    EXPECT_EQ(catalog->holiday[0].name, "Christmas");
    EXPECT_EQ(catalog->colorBackgrounds.size(), 3u);
    EXPECT_FLOAT_EQ(catalog->snow.speed.y, 1.0f);
    ASSERT_EQ(catalog->waterLevels.size(), 1u);
    EXPECT_EQ(catalog->waterLevels[0].sprayRate, 100);
    EXPECT_FLOAT_EQ(catalog->waterLevels[0].splashSmallSize.y, 0.04f);
}

// A lost level file costs that level, not the catalogue: it keeps its place
// (the game skips it for the next good one) and the log names it.
TEST_F(CatalogFixture, AMissingLevelFileKeepsItsPlaceAndIsLogged) {
    json catalog = SmallCatalog();
    // The lost file comes first, so dropping it would move the good level from number 2 to number
    // 1 and break the group's list.
    catalog["levels"] = {"level/gone.json", "level/level.json"};
    catalog["groups"][0]["levels"] = {1, 2};
    // This second mention of the lost file, beside the one in levels, is why two warnings are
    // expected below.
    catalog["groups"][0]["display"][0]["level"] = "level/gone.json";
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&warnings](engine::LogLevel severity, std::string_view line) {
        if (severity == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    engine::AssetErrors errors;
    const std::optional<LevelCatalog> loaded = Load(catalog, errors);
    // The sink holds a reference to the local list, and a failed ASSERT returns at once, so it has
    // to be removed before the first check.
    engine::Log::RemoveSink(sink);
    ASSERT_TRUE(loaded) << errors.front().ToString();
    EXPECT_EQ(loaded->levels, (std::vector<std::string>{"level/gone.json", "level/level.json"}));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("levels[0]: level file not found: level/gone.json"), std::string::npos)
        << warnings[0];
}

TEST_F(CatalogFixture, ANumberNoDoubleHoldsIsRefusedNotACrash) {
    // Written as raw text because a json value could not carry the number: a double ends near
    // 1.8e308, well below 1e400.
    WriteText(root.path() / "catalog.json", R"({"levels": ["level/level.json"], "x": 1e400})");
    engine::AssetErrors errors;
    EXPECT_FALSE(LoadLevelCatalog(root.path() / "catalog.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().message.find("not valid JSON"), std::string::npos);
}

// One way to break the small catalogue, with the field that the first error must name exactly.
struct CatalogCase {
    const char* name;
    std::function<void(json&)> damage;
    const char* field;
};

// gtest finds this by its argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const CatalogCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenCatalog : public CatalogFixture, public ::testing::WithParamInterface<CatalogCase> {};

TEST_P(BrokenCatalog, IsRefusedNamingTheField) {
    json catalog = SmallCatalog();
    GetParam().damage(catalog);
    engine::AssetErrors errors;
    EXPECT_FALSE(Load(catalog, errors));
    ASSERT_FALSE(errors.empty());
    // Only the first error is compared, so a case should damage one thing and leave the rest of
    // the catalogue valid.
    EXPECT_EQ(errors.front().field, GetParam().field) << errors.front().ToString();
}

// The expected field is the closest one that still exists: a bad entry is named with its index,
// while a missing key model is reported on its parent, pickups. Erasing one of the three colour
// backgrounds leaves two, which is too few. A missing tool icon is refused, unlike a missing level
// file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenCatalog,
    ::testing::Values(
        CatalogCase{"group_names_a_missing_level",
                    [](json& c) {
                        // The catalogue has one level, so 1 is good and 5 is not; the error points
                        // at index 1 of the list.
                        c["groups"][0]["levels"] = {1, 5};
                    },
                    "groups[0].levels[1]"},
        CatalogCase{"group_not_ascending",
                    [](json& c) {
                        // Both entries name a level that exists, so only the order is wrong: a
                        // repeat counts as not ascending, and the later entry is blamed.
                        c["groups"][0]["levels"] = {1, 1};
                    },
                    "groups[0].levels[1]"},
        CatalogCase{"level_outside_folder", [](json& c) { c["holiday"][0]["levels"] = {"../level.json"}; },
                    "holiday[0].levels[0]"},
        CatalogCase{"too_few_colour_backgrounds", [](json& c) { c["backgrounds"]["color"].erase(0); },
                    "backgrounds.color"},
        CatalogCase{"tool_icon_missing", [](json& c) { c["tools"][0]["icon"] = "level/none.png"; },
                    "tools[0].icon"},
        CatalogCase{"empty_spray_table", [](json& c) { c["waterLevels"] = json::array(); }, "waterLevels"},
        CatalogCase{"splash_range_reversed",
                    [](json& c) {
                        // The pair is a minimum and a maximum, and 0.3 is above 0.1.
                        c["waterLevels"][0]["splashBigSize"] = {0.3, 0.1};
                    },
                    "waterLevels[0].splashBigSize"},
        CatalogCase{"no_key_model", [](json& c) { c["pickups"].erase("key"); }, "pickups"}),
    [](const ::testing::TestParamInfo<CatalogCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace spritz::test
