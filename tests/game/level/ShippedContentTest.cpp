// Checks the generated content of this build: every level, collection, tool
// and background the game ships.
#include "content/Tools.hpp"
#include "engine/assets/GltfReader.hpp"
#include "game/level/LevelCatalog.hpp"
#include "game/level/LevelLoader.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace spritz::test {
namespace {

namespace fs = std::filesystem;

// A constant at namespace scope is set up before main, so it is ready when GoogleTest calls
// EveryLevel to build the parameter list, which happens before the first test body runs.
const fs::path kLevels = SPRITZ_LEVELS_DIR;

// Reads the catalog once, on first use, and hands every caller the same object. A failed load is
// reported here and leaves an empty catalog, so the reference stays valid and the size checks in
// the tests fail instead of a null being read.
const LevelCatalog& Catalog() {
    static const LevelCatalog catalog = [] {
        engine::AssetErrors errors;
        std::optional<LevelCatalog> loaded = LoadLevelCatalog(kLevels / "catalog.json", errors);
        EXPECT_TRUE(loaded) << (errors.empty() ? "" : errors.front().ToString());
        return loaded ? std::move(*loaded) : LevelCatalog{};
    }();
    return catalog;
}

// Resolves the descriptor path through the catalog and loads that level afresh on every call. A
// failure is recorded with the first error, but the empty optional is still returned, so callers
// assert on it before they dereference.
std::optional<LoadedLevel> Load(const std::string& descriptor) {
    engine::AssetErrors errors;
    std::optional<LoadedLevel> level = LoadLevel(Catalog().Path(descriptor), errors);
    EXPECT_TRUE(level) << descriptor << ": " << (errors.empty() ? "" : errors.front().ToString());
    return level;
}

// Play levels come first, then daily, then holiday ones. Repeated paths are not removed: a path
// listed twice would give two parameters with the same test name, which GoogleTest refuses.
std::vector<std::string> EveryLevel() {
    std::vector<std::string> levels = Catalog().levels;
    // The list holds pointers because a braced list of the vectors themselves would copy both
    // collections.
    for (const auto* collections : {&Catalog().daily, &Catalog().holiday}) {
        for (const CatalogCollection& collection : *collections) {
            levels.insert(levels.end(), collection.levels.begin(), collection.levels.end());
        }
    }
    return levels;
}

// How many triangles of the mesh cover each texel centre of a w x h texture:
// `strict` leaves out centres on a triangle's edge.
std::vector<int> Coverage(const engine::Mesh& mesh, int w, int h, bool strict) {
    std::vector<int> count(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    // The margin applies to barycentric weights, not to texels. The loose value lets a weight of
    // zero through, so a centre on an edge shared by two triangles counts for both; the strict
    // value counts it for neither.
    const float edge = strict ? 1e-4f : -1e-6f;
    // Written as t + 2 < size so that an empty index list does not wrap the unsigned arithmetic
    // and a trailing partial triangle is left out.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const engine::Vec2 scale(static_cast<float>(w), static_cast<float>(h));
        const engine::Vec2 a = mesh.uvs[mesh.indices[t]] * scale;
        const engine::Vec2 b = mesh.uvs[mesh.indices[t + 1]] * scale;
        const engine::Vec2 c = mesh.uvs[mesh.indices[t + 2]] * scale;
        // Twice the signed area in texel units. Both weights are divided by it, so the sign
        // cancels and either winding gives the same result. A triangle collapsed to a line or
        // point in texture space is skipped, as it would divide by about zero.
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::abs(area) < 1e-12f) {
            continue;
        }
        // The box is clamped to the texture, so coordinates outside 0..1 never index past the
        // count array; a triangle wholly outside gives an empty range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const engine::Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // With a = (0,0), b = (4,0), c = (0,4) the area is 16. The centre (0.5, 0.5) gets
                // weights 0.75, 0.125 and 0.125 and counts in both modes. The centre (1.5, 2.5)
                // lies on the edge from b to c, so w0 is 0 and only the loose mode counts it.
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                if (w0 > edge && w1 > edge && 1.0f - w0 - w1 > edge) {
                    ++count[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)];
                }
            }
        }
    }
    return count;
}

// Only pure white is dirt; alpha is ignored, and a nearly white texel such as 255, 255, 254 is not
// dirt.
bool IsDirt(const LevelImage& target, int x, int y) {
    const std::uint8_t* p = target.At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

// The brush stamp of the cleaning surface: clears a disc of the mask and
// counts the dirt texels its hard core reaches for the first time.
int Stamp(std::vector<std::uint8_t>& maskAlpha, const LevelImage& target, int cx, int cy, int r,
          float softEdge) {
    int counted = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            const int d2 = dx * dx + dy * dy;
            // For a negative x or y this index wraps to a meaningless value. That is harmless only
            // because the condition below tests the bounds before it reads maskAlpha[i], so that
            // read must stay last.
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                  static_cast<std::size_t>(x);
            if (d2 > r * r || x < 0 || y < 0 || x >= target.width || y >= target.height ||
                maskAlpha[i] == 0) {
                continue;
            }
            // The soft edge is a share of the squared radius. With r = 10 and softEdge = 0.5 the
            // hard core ends at d2 = 50; d2 = 80 gives f = 0.6 and alpha 153, and d2 = 100 gives
            // 255. With softEdge = 0 every texel in the disc falls in the core, so the division by
            // zero is never reached.
            const float edge = static_cast<float>(r * r) * (1.0f - softEdge);
            const float f = edge >= static_cast<float>(d2)
                                ? 0.0f
                                : (static_cast<float>(d2) - edge) / (static_cast<float>(r * r) * softEdge);
            // The new alpha replaces the old one rather than taking the lower of the two, so a
            // later rim can raise a half-cleared texel again. A texel at 0 is skipped above, which
            // keeps it clear and stops it from being counted twice.
            maskAlpha[i] = static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
            if (f == 0.0f && IsDirt(target, x, y)) {
                ++counted;
            }
        }
    }
    return counted;
}

TEST(ShippedContent, TwelveGroupsOfFourToSixDistinctObjectsNameExistingLevels) {
    const LevelCatalog& catalog = Catalog();
    EXPECT_GE(catalog.levels.size(), 60u);
    ASSERT_EQ(catalog.groups.size(), 12u);
    // Shared by all groups, so a failed insert shows a level that already belongs to this or an
    // earlier group.
    std::set<int> grouped;
    for (const CatalogGroup& group : catalog.groups) {
        SCOPED_TRACE(group.textKey);
        EXPECT_GE(group.levels.size(), 4u);
        EXPECT_LE(group.levels.size(), 6u);
        std::set<std::string> names;
        // Group entries are level numbers that start at 1, so number 1 is catalog.levels[0]. The
        // range is asserted first because the index below is number - 1.
        for (int number : group.levels) {
            ASSERT_GE(number, 1);
            ASSERT_LE(number, static_cast<int>(catalog.levels.size()));
            EXPECT_TRUE(grouped.insert(number).second) << "level " << number << " is in two groups";
            const std::optional<LoadedLevel> level =
                Load(catalog.levels[static_cast<std::size_t>(number - 1)]);
            ASSERT_TRUE(level);
            EXPECT_NE(level->descriptor.kind, LevelKind::Bonus);
            names.insert(level->descriptor.name);
        }
        EXPECT_EQ(names.size(), group.levels.size()) << "objects of a group must differ";
        ASSERT_EQ(group.display.size(), group.levels.size());
        for (std::size_t i = 0; i < group.levels.size(); ++i) {
            EXPECT_EQ(group.display[i].level, catalog.levels[static_cast<std::size_t>(group.levels[i] - 1)]);
        }
    }
    const std::vector<std::string> keys = {
        "ID_KITCHEN_WARE",       "ID_CONQUEROR",        "ID_GARDEN",          "ID_TOYS",
        "ID_PAINTED_KITCHEN",    "ID_GOLDEN_CONQUEROR", "ID_COLORFUL_GARDEN", "ID_CHESS",
        "ID_MUSICAL_INSTRUMENT", "ID_GOLDEN_CHESS",     "ID_HOUSE_WARE",      "ID_ROOM"};
    // The order of the groups is checked too. Indexing by the key list is in range because the
    // group count was asserted to be 12 above.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(catalog.groups[i].textKey, keys[i]);
    }
}

TEST(ShippedContent, LevelKindsKeysAndDiamondsAreSpreadThroughThePlay) {
    int colorLevels = 0;
    int paintLevels = 0;
    int bonusLevels = 0;
    int keys = 0;
    int levelsSinceChest = 0;
    std::vector<int> waits;
    for (const std::string& path : Catalog().levels) {
        const std::optional<LoadedLevel> level = Load(path);
        ASSERT_TRUE(level);
        colorLevels += level->descriptor.isColorLevel ? 1 : 0;
        paintLevels += level->descriptor.kind == LevelKind::Paint ? 1 : 0;
        bonusLevels += level->descriptor.kind == LevelKind::Bonus ? 1 : 0;
        keys += static_cast<int>(level->descriptor.keys.size());
        if (level->descriptor.kind == LevelKind::Paint) {
            EXPECT_TRUE(level->descriptor.keys.empty()) << path << ": a paint level never gives its keys";
        }
        ++levelsSinceChest;
        // Plays the levels in catalog order as if every key were collected. A chest costs three
        // keys and the rest carry over: 2 keys held plus 2 in this level make 4, which opens a
        // chest and leaves 1. At most one chest opens per level.
        if (keys >= 3) {
            keys -= 3;
            waits.push_back(levelsSinceChest);
            levelsSinceChest = 0;
        }
    }
    EXPECT_GE(colorLevels, 3);
    EXPECT_GE(paintLevels, 3);
    EXPECT_GE(bonusLevels, 3);
    ASSERT_FALSE(waits.empty()) << "the chest never opens";
    std::sort(waits.begin(), waits.end());
    // After sorting, this is the middle wait, or the upper of the two middle ones: for 3, 4, 5, 7
    // it is 5, which passes.
    EXPECT_LE(waits[waits.size() / 2], 5) << "the chest should open every few levels";
    // Paint levels carry no keys (they would never reach the player): the
    // wait across a run of them is the longest, and still bounded.
    EXPECT_LE(waits.back(), 7);
}

TEST(ShippedContent, DailyAndHolidayCollections) {
    const LevelCatalog& catalog = Catalog();
    ASSERT_EQ(catalog.daily.size(), 6u);
    const std::vector<std::string> keys = {"ID_CRYSTAL_PETS",      "ID_CRYSTAL_CHESS",   "ID_CRYSTAL_GARDEN",
                                           "ID_CRYSTAL_CONQUEROR", "ID_CRYSTAL_KITCHEN", "ID_CRYSTAL_TOYS"};
    for (std::size_t i = 0; i < catalog.daily.size(); ++i) {
        const CatalogCollection& daily = catalog.daily[i];
        EXPECT_EQ(daily.textKey, keys[i]);
        EXPECT_GE(daily.levels.size(), 3u);
        EXPECT_LE(daily.levels.size(), 5u);
        EXPECT_EQ(daily.display.size(), daily.levels.size());
        for (const std::string& path : daily.levels) {
            const std::optional<LoadedLevel> level = Load(path);
            ASSERT_TRUE(level);
            // Crystal objects are known by their name (the developer capture looks for it).
            EXPECT_NE(level->descriptor.name.find("Crystal"), std::string::npos) << path;
            // Only the first surface of the level is checked for the crystal flag.
            EXPECT_FLOAT_EQ(level->descriptor.surfaces[0].material.floats.at("_Crystal"), 1.0f);
        }
    }
    ASSERT_EQ(catalog.holiday.size(), 1u);
    EXPECT_EQ(catalog.holiday[0].textKey, "ID_CHRISTMAS");
    EXPECT_EQ(catalog.holiday[0].levels.size(), 5u);
    EXPECT_EQ(catalog.holiday[0].display.size(), 5u);
}

TEST(ShippedContent, EveryToolHasAModelAndAnIconAndTheSprayTableHasItsRows) {
    const LevelCatalog& catalog = Catalog();
    // A tool's id is its position in the catalog, so the table must have exactly as many rows as
    // the code has tools.
    ASSERT_EQ(catalog.tools.size(), static_cast<std::size_t>(content::kToolCount));
    for (std::size_t id = 0; id < catalog.tools.size(); ++id) {
        SCOPED_TRACE(id);
        engine::AssetErrors errors;
        const std::optional<engine::GltfModel> model =
            engine::ReadGltf(catalog.Path(catalog.tools[id].nozzle.model), catalog.root, errors);
        ASSERT_TRUE(model);
        ASSERT_FALSE(model->meshes.empty());
        EXPECT_GT(model->meshes[0].triangleCount(), 100u);
        const std::optional<LevelImage> icon =
            ReadLevelImage(catalog.Path(catalog.tools[id].icon), "icon", "", errors);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, 128);
    }
    ASSERT_GE(catalog.waterLevels.size(), 7u);
    // Starts at 1 to compare each row with the one before it; two equal rates fail as well.
    for (std::size_t i = 1; i < catalog.waterLevels.size(); ++i) {
        EXPECT_GT(catalog.waterLevels[i].sprayRate, catalog.waterLevels[i - 1].sprayRate)
            << "each upgrade sprays more";
    }
    EXPECT_EQ(catalog.plainBackgrounds.size(), 2u);
    EXPECT_EQ(catalog.colorBackgrounds.size(), 3u);
    EXPECT_GT(catalog.snow.rate, 0.0f);
}

// Holds no state of its own. Each descriptor path becomes a separate test, so an assertion that
// ends one level's check does not stop the others.
class ShippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, LoadsAndEveryDirtTexelCanBeCleaned) {
    const std::optional<LoadedLevel> level = Load(GetParam());
    ASSERT_TRUE(level);
    const LevelDescriptor& d = level->descriptor;
    if (d.kind == LevelKind::Bonus) {
        ASSERT_TRUE(level->bonusPicture);
        int diamonds = 0;
        // Steps one RGBA pixel at a time and counts those that differ from the background colour.
        // The count is therefore in pixels, not in diamonds: 11 such pixels pass and 10 fail.
        for (std::size_t i = 0; i < level->bonusPicture->pixels.size(); i += 4) {
            const std::uint8_t* p = &level->bonusPicture->pixels[i];
            diamonds += (p[0] == 64 && p[1] == 224 && p[2] == 0 && p[3] == 255) ? 0 : 1;
        }
        EXPECT_GT(diamonds, 10);
        return;
    }
    EXPECT_GT(level->dirtCount, 0);
    EXPECT_GT(d.brushSize, 0);
    engine::Vec3 lo;
    engine::Vec3 hi;
    for (std::size_t s = 0; s < level->surfaces.size(); ++s) {
        const LoadedSurface& surface = level->surfaces[s];
        const engine::Mesh& mesh = level->model.meshes[static_cast<std::size_t>(
            level->model.nodes[static_cast<std::size_t>(surface.node)].mesh)];
        mesh.Bounds(lo, hi);
        const LevelImage& target = surface.target;
        EXPECT_LT(d.brushSize, std::min(target.width, target.height));
        // Two coverages answer two questions. The loose one asks whether a texel can be hit at
        // all, so edge centres must count. The strict one looks for overlaps, where neighbours
        // that merely share an edge must not count.
        const std::vector<int> covered = Coverage(mesh, target.width, target.height, false);
        const std::vector<int> inside = Coverage(mesh, target.width, target.height, true);
        // Each surface starts with its own fully opaque mask, so stamps on one surface cannot
        // clear another.
        std::vector<std::uint8_t> mask(covered.size(), 255);
        int counted = 0;
        int unreachable = 0;
        int overlapping = 0;
        for (int y = 0; y < target.height; ++y) {
            for (int x = 0; x < target.width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                      static_cast<std::size_t>(x);
                // A texel strictly inside two triangles appears at two places on the object, so
                // cleaning one place would also clear the other.
                overlapping += inside[i] > 1 ? 1 : 0;
                if (!IsDirt(target, x, y)) {
                    continue;
                }
                // Needs its own check because the total alone can hide it: a stamp on a
                // neighbouring texel may clear and count a texel that no ray can hit.
                if (covered[i] == 0) {
                    ++unreachable; // no point of the surface has this texel's coordinates
                    continue;
                }
                // A hit at this texel's centre stamps here.
                counted += Stamp(mask, target, x, y, d.brushSize, d.softEdge);
            }
        }
        EXPECT_EQ(unreachable, 0) << "surface " << s;
        EXPECT_EQ(overlapping, 0) << "islands overlap on surface " << s;
        EXPECT_EQ(counted, surface.dirtCount) << "stamping every dirt texel must reach 100 %";
        // Front faces wind the engine's way: their face normal agrees with the vertex normals.
        std::size_t agreeing = 0;
        // Only the sign of the dot product matters, so neither vector is normalised. A triangle
        // without area gives 0 and does not count as agreeing. One percent may disagree: of 200
        // triangles 198 are enough and 197 are not.
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const engine::Vec3& a = mesh.positions[mesh.indices[t]];
            const engine::Vec3 face =
                glm::cross(mesh.positions[mesh.indices[t + 1]] - a, mesh.positions[mesh.indices[t + 2]] - a);
            const engine::Vec3 normals = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                                         mesh.normals[mesh.indices[t + 2]];
            agreeing += glm::dot(face, normals) > 0.0f ? 1u : 0u;
        }
        EXPECT_GE(agreeing * 100, mesh.triangleCount() * 99) << "surface " << s << " winds inside out";
    }
    // Pickups sit on the object, not somewhere in the air.
    for (const auto* pickups : {&d.keys, &d.diamonds}) {
        for (const LevelPickup& pickup : *pickups) {
            EXPECT_LT(glm::length(pickup.position), 2.5f);
        }
    }
}

// Test names may hold only letters, digits and underscores, so "a/b-1.json" becomes "a_b_1_json".
// Paths that differ only in punctuation would collide. The cast is needed because std::isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name;
                             for (char c : param.param) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace spritz::test
