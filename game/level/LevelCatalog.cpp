/*
 * Reads the catalogue's JSON text into a LevelCatalog and checks it on the way. LoadLevelCatalog
 * parses the text and takes one CatalogReader through the sections; the reader writes some of them
 * straight into the catalogue and returns others for the caller to store. Problems are added to a
 * shared error list while reading goes on, so one run can report several, and the catalogue is
 * handed out only if nothing was added. Two steps must come early: the root folder is set before a
 * file is looked up, and the level list is stored before the groups that refer to it by number.
 */
#include "game/level/LevelCatalog.hpp"

#include "engine/assets/ContentPath.hpp"
#include "engine/core/Log.hpp"
#include "game/level/LevelJson.hpp"
#include "game/level/LevelLoader.hpp"

#include <fmt/format.h>

namespace spritz {
namespace {

using namespace level_json;
namespace fs = std::filesystem;

// Both the catalogue and the error list are held by reference, so they must outlive the reader. A
// method that meets a bad value still returns something, possibly empty or half filled, so the
// outcome is judged by whether the error list grew and not by what came back.
class CatalogReader {
  public:
    CatalogReader(LevelCatalog& catalog, std::string file, engine::AssetErrors& errors)
        : m_catalog(catalog), m_file(std::move(file)), m_errors(errors) {}

    void Fail(std::string field, std::string message) {
        m_errors.push_back({m_file, std::move(field), std::move(message)});
    }

    // This can be const and still pass on a writable error list, because constness does not reach
    // through a reference member.
    FieldReader Reader(const json& object, const std::string& path) const {
        return FieldReader(object, path, m_file, m_errors);
    }

    // A level's descriptor that is missing is only logged and keeps its
    // place: the game skips a damaged level for the next good one when it
    // comes to it, so one lost file costs one level, not the whole catalogue.
    enum class Missing { Fails, IsSkippedInPlay };

    // A file inside the catalogue's folder that exists.
    bool CheckFile(const std::string& field, const std::string& relative, Missing missing = Missing::Fails) {
        const std::optional<fs::path> path = engine::ResolveInside(m_catalog.root, relative);
        std::error_code error;
        if (!path) {
            Fail(field, "must name a file inside the levels folder");
            return false;
        }
        // The overload with an error code returns false instead of throwing, so a path whose
        // status can't be read is handled like a missing file. A folder of that name counts as not
        // found too.
        if (fs::is_regular_file(*path, error)) {
            return true;
        }
        if (missing == Missing::IsSkippedInPlay) {
            engine::Log::Warning("{}: {}: level file not found: {}; the level will be skipped", m_file, field,
                                 relative);
            return true;
        }
        Fail(field, "file not found: " + relative);
        return false;
    }

    // The results of CheckFile can be dropped because it has recorded the failure itself. The
    // default mode applies here, so a lost texture rejects the whole catalogue, unlike a lost
    // level.
    void CheckMaterial(const std::string& field, const LevelMaterial& material) {
        for (const auto& [property, file] : material.textures) {
            CheckFile(fmt::format("{}.textures.{}", field, property), file);
        }
    }

    // Empty only when the entry is absent. A material that is present but faulty is still
    // returned, with its faults left to the error list.
    std::optional<LevelMaterial> Material(const json& parent, const std::string& field) {
        const json* value = Reader(parent, field).Find("material");
        if (value == nullptr) {
            Fail(field + ".material", "is missing");
            return std::nullopt;
        }
        LevelMaterial material;
        ReadMaterial(*value, field + ".material", m_file, m_errors, material);
        CheckMaterial(field + ".material", material);
        return material;
    }

    CatalogModel Model(const json& object, const std::string& field) {
        CatalogModel model;
        if (!IsObject(object, field, m_file, m_errors)) {
            return model;
        }
        // The file is looked up only once File has accepted the field, so a malformed entry is not
        // reported as a lost file as well.
        if (Reader(object, field).File("model", model.model, true)) {
            CheckFile(field + ".model", model.model);
        }
        if (std::optional<LevelMaterial> material = Material(object, field)) {
            model.material = std::move(*material);
        }
        return model;
    }

    std::vector<DisplayItem> Display(const json& parent, const std::string& field) {
        std::vector<DisplayItem> items;
        const json* list = Reader(parent, field).Array("display", true);
        if (list == nullptr) {
            return items;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string itemField = fmt::format("{}.display[{}]", field, i);
            if (!IsObject((*list)[i], itemField, m_file, m_errors)) {
                continue;
            }
            const FieldReader item = Reader((*list)[i], itemField);
            DisplayItem display;
            if (item.File("level", display.level, true)) {
                // A display item may point at a lost descriptor for the same reason as the level
                // lists: the item is kept and only a warning is logged.
                CheckFile(itemField + ".level", display.level, Missing::IsSkippedInPlay);
            }
            item.Vec3Field("position", display.position, kMaxCoordinate);
            item.Vec3Field("rotation", display.rotation, 3600.0f);
            item.Number("scale", display.scale, 0.001f, 1000.0f);
            items.push_back(display);
        }
        return items;
    }

    // Serves both the normal levels at the root and the lists inside collections, so `path` is
    // empty for the first and something like "daily[0]" for the second.
    std::vector<std::string> LevelList(const json& parent, const std::string& path, std::string_view key) {
        std::vector<std::string> levels;
        const FieldReader reader = Reader(parent, path);
        const json* list = reader.Array(key, true);
        if (list == nullptr) {
            return levels;
        }
        if (list->empty()) {
            Fail(reader.Path(key), "needs at least one level");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = fmt::format("{}[{}]", reader.Path(key), i);
            const json& entry = (*list)[i];
            // The type test has to come first, since get_ref throws when the value is not a
            // string.
            if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
                Fail(field, "must be the path of a level descriptor");
                continue;
            }
            // A lost descriptor passes this test and is stored, which keeps the numbering: if the
            // second of three files is gone, the third is still level 3 at index 2.
            if (reader.CheckRelative(field, entry.get<std::string>()) &&
                CheckFile(field, entry.get<std::string>(), Missing::IsSkippedInPlay)) {
                levels.push_back(entry.get<std::string>());
            }
        }
        return levels;
    }

    void Groups(const json& root) {
        const json* list = Reader(root, "").Array("groups", true);
        if (list == nullptr) {
            return;
        }
        // Group numbers are checked against the list already stored in the catalogue, so this must
        // run after LevelList has filled it; with an empty list no number would be accepted.
        const int levelCount = static_cast<int>(m_catalog.levels.size());
        for (std::size_t g = 0; g < list->size(); ++g) {
            const std::string field = fmt::format("groups[{}]", g);
            const json& entry = (*list)[g];
            if (!IsObject(entry, field, m_file, m_errors)) {
                continue;
            }
            CatalogGroup group;
            const FieldReader reader = Reader(entry, field);
            reader.String("textKey", group.textKey, true);
            if (const json* levels = reader.Array("levels", true)) {
                // Starting from 0 lets level 1 pass as the first entry. The comparison is strict,
                // so repeats are refused too: in 3, 5, 5 the last number is compared with a
                // previous 5 and fails.
                int previous = 0;
                for (std::size_t i = 0; i < levels->size(); ++i) {
                    const std::string levelField = fmt::format("{}.levels[{}]", field, i);
                    if (!(*levels)[i].is_number_integer()) {
                        Fail(levelField, "must be a level number");
                        continue;
                    }
                    const int level = (*levels)[i].get<int>();
                    if (level < 1 || level > levelCount) {
                        Fail(levelField,
                             fmt::format("level {} is not one of the {} levels", level, levelCount));
                    } else if (level <= previous) {
                        Fail(levelField, "levels of a group must be ascending");
                    }
                    previous = level;
                    group.levels.push_back(level);
                }
            }
            group.display = Display(entry, field);
            m_catalog.groups.push_back(std::move(group));
        }
    }

    // The key picks the list and also starts the field paths in messages, so a bad entry shows up
    // as, for example, "holiday[1].levels[0]".
    std::vector<CatalogCollection> Collections(const json& root, std::string_view key) {
        std::vector<CatalogCollection> collections;
        const json* list = Reader(root, "").Array(key, true);
        if (list == nullptr) {
            return collections;
        }
        for (std::size_t c = 0; c < list->size(); ++c) {
            const std::string field = fmt::format("{}[{}]", key, c);
            const json& entry = (*list)[c];
            if (!IsObject(entry, field, m_file, m_errors)) {
                continue;
            }
            CatalogCollection collection;
            const FieldReader reader = Reader(entry, field);
            reader.String("name", collection.name, true);
            reader.String("textKey", collection.textKey, false);
            collection.levels = LevelList(entry, field, "levels");
            collection.display = Display(entry, field);
            collections.push_back(std::move(collection));
        }
        return collections;
    }

    // The minimum is compared with the length of the JSON list. The caller asks for 2 plain
    // backgrounds, so that both indexes with a fixed use exist, and for 3 coloured ones.
    std::vector<LevelMaterial> Backgrounds(const json& parent, std::string_view key, std::size_t minimum) {
        std::vector<LevelMaterial> materials;
        const FieldReader reader = Reader(parent, "backgrounds");
        const json* list = reader.Array(key, true);
        if (list == nullptr) {
            return materials;
        }
        if (list->size() < minimum) {
            Fail(reader.Path(key), fmt::format("needs at least {} backgrounds", minimum));
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = fmt::format("{}[{}]", reader.Path(key), i);
            LevelMaterial material;
            ReadMaterial((*list)[i], field, m_file, m_errors, material);
            CheckMaterial(field, material);
            materials.push_back(std::move(material));
        }
        return materials;
    }

    void Snow(const json& backgrounds) {
        const json* snow = Reader(backgrounds, "backgrounds").Find("snow");
        // The null test guards the dereference after it. Only the absent entry is reported in the
        // branch below, as IsObject gets the error list for a value of the wrong type.
        if (snow == nullptr || !IsObject(*snow, "backgrounds.snow", m_file, m_errors)) {
            if (snow == nullptr) {
                Fail("backgrounds.snow", "is missing");
            }
            return;
        }
        const FieldReader reader = Reader(*snow, "backgrounds.snow");
        SnowSettings& out = m_catalog.snow;
        if (reader.File("flake", out.flake, true)) {
            CheckFile("backgrounds.snow.flake", out.flake);
        }
        reader.Number("rate", out.rate, 0.0f, 10000.0f);
        Range(reader, "size", out.size);
        Range(reader, "speed", out.speed);
        reader.Vec3Field("area", out.area, kMaxCoordinate);
    }

    // Reads a min and max pair. Vector writes two floats from &out.x on, so this relies on x and y
    // lying next to each other in Vec2. The order is compared only after a successful read, and
    // equal numbers pass: 2, 2 is a fixed value while 3, 2 is refused.
    void Range(const FieldReader& reader, std::string_view key, engine::Vec2& out) {
        if (const json* value = reader.Find(key)) {
            if (reader.Vector(*value, reader.Path(key), &out.x, 2, 0.0f, 1000.0f) && out.x > out.y) {
                Fail(reader.Path(key), "the first number (min) must not exceed the second (max)");
            }
        } else {
            Fail(reader.Path(key), "is missing");
        }
    }

    void Tools(const json& root) {
        const json* list = Reader(root, "").Array("tools", true);
        if (list == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = fmt::format("tools[{}]", i);
            CatalogTool tool;
            tool.nozzle = Model((*list)[i], field);
            // Model has already dealt with an entry that is not an object, so this plain type test
            // skips the icon without a second message.
            if ((*list)[i].is_object() && Reader((*list)[i], field).File("icon", tool.icon, true)) {
                CheckFile(field + ".icon", tool.icon);
            }
            // Added even after a fault, so that an entry's place in the list stays its tool id.
            m_catalog.tools.push_back(std::move(tool));
        }
    }

    void WaterLevels(const json& root) {
        const json* list = Reader(root, "").Array("waterLevels", true);
        if (list == nullptr) {
            return;
        }
        if (list->empty()) {
            Fail("waterLevels", "needs at least one row");
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string field = fmt::format("waterLevels[{}]", i);
            if (!IsObject((*list)[i], field, m_file, m_errors)) {
                // Skipping a row would move the later ones to a lower spray level, but the faulty
                // row makes LoadLevelCatalog reject the catalogue, so no shifted table gets out.
                continue;
            }
            const FieldReader reader = Reader((*list)[i], field);
            WaterLevelRow row;
            reader.Integer("sprayRate", row.sprayRate, 0, 100000);
            reader.Number("sprayRadius", row.sprayRadius, 0.0f, 100.0f);
            reader.Number("sprayAngle", row.sprayAngle, 0.0f, 90.0f);
            Range(reader, "splashBigSize", row.splashBigSize);
            Range(reader, "splashSmallSize", row.splashSmallSize);
            m_catalog.waterLevels.push_back(row);
        }
    }

  private:
    LevelCatalog& m_catalog;
    std::string m_file;
    engine::AssetErrors& m_errors;
};

} // namespace

std::optional<LevelCatalog> LoadLevelCatalog(const fs::path& file, engine::AssetErrors& errors) {
    // The caller's list may already hold errors from elsewhere, so success is judged by growth and
    // not by emptiness. With 2 errors before and 5 after, the last 3 are logged and the result is
    // empty.
    const std::size_t errorsBefore = errors.size();
    const std::string name = file.string();
    LevelCatalog catalog;
    catalog.root = file.parent_path();
    const std::optional<std::string> text = ReadLevelText(file);
    if (!text) {
        errors.push_back({name, "", "file not found"});
        engine::LogAssetErrors({errors.back()});
        return std::nullopt;
    }
    // A failed parse becomes a null value. The size test on the next line then keeps IsObject from
    // adding a second message about the same text.
    const json root = ParseJsonText(*text, name, errors).value_or(json());
    if (errors.size() == errorsBefore && IsObject(root, "", name, errors)) {
        CatalogReader reader(catalog, name, errors);
        catalog.levels = reader.LevelList(root, "", "levels");
        reader.Groups(root);
        catalog.daily = reader.Collections(root, "daily");
        catalog.holiday = reader.Collections(root, "holiday");
        if (const json* backgrounds = reader.Reader(root, "").Find("backgrounds")) {
            if (IsObject(*backgrounds, "backgrounds", name, errors)) {
                catalog.plainBackgrounds = reader.Backgrounds(*backgrounds, "plain", 2);
                catalog.colorBackgrounds = reader.Backgrounds(*backgrounds, "color", 3);
                reader.Snow(*backgrounds);
            }
        } else {
            reader.Fail("backgrounds", "is missing");
        }
        // `pickups` stays in scope in the else branch, which tells an absent entry from one of the
        // wrong type; only the absent one is reported there.
        if (const json* pickups = reader.Reader(root, "").Find("pickups");
            pickups != nullptr && IsObject(*pickups, "pickups", name, errors)) {
            const FieldReader pickupReader = reader.Reader(*pickups, "pickups");
            const json* diamond = pickupReader.Find("diamond");
            const json* key = pickupReader.Find("key");
            // If either model is absent, neither is read, and one message covers both.
            if (diamond == nullptr || key == nullptr) {
                reader.Fail("pickups", "needs a \"diamond\" and a \"key\"");
            } else {
                catalog.diamond = reader.Model(*diamond, "pickups.diamond");
                catalog.key = reader.Model(*key, "pickups.key");
            }
        } else if (pickups == nullptr) {
            reader.Fail("pickups", "is missing");
        }
        reader.Tools(root);
        reader.WaterLevels(root);
    }
    if (errors.size() != errorsBefore) {
        engine::LogAssetErrors(
            engine::AssetErrors(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errors.end()));
        return std::nullopt;
    }
    return catalog;
}

} // namespace spritz
