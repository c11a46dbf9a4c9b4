/*
 * Turns a level's JSON text into a checked LevelDescriptor and back again. ParseLevelDescriptor
 * settles the level's kind first, because the kind sets some defaults and decides which later
 * fields are required or read at all. Faults are collected in the caller's error list, and a
 * descriptor is returned only if that list did not grow. WriteLevelDescriptor mirrors this layout
 * and leaves out some empty entries, so a change to a field's name or place has to be made on both
 * sides.
 */
#include "game/level/LevelDescriptor.hpp"

#include "engine/core/Log.hpp"
#include "game/level/LevelJson.hpp"

#include <cmath>
#include <fmt/format.h>
#include <set>

namespace spritz {
namespace {

using namespace level_json;
// The list is optional, and an absent one gives an empty vector. `file` and `errors` are passed
// beside the reader because a new FieldReader is built for the entries.
std::vector<LevelPickup> ReadPickups(const FieldReader& reader, std::string_view key, const std::string& file,
                                     engine::AssetErrors& errors) {
    std::vector<LevelPickup> pickups;
    const json* list = reader.Array(key, false);
    if (list == nullptr) {
        return pickups;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string field = fmt::format("{}[{}]", reader.Path(key), i);
        if (!IsObject((*list)[i], field, file, errors)) {
            continue;
        }
        const FieldReader item((*list)[i], field, file, errors);
        LevelPickup pickup;
        // Of the three fields only the position must be given, so its presence is tested apart
        // from its value; rotation and scale have usable defaults in LevelPickup.
        if (item.Find("position") == nullptr) {
            item.Fail(item.Path("position"), "is missing");
        }
        item.Vec3Field("position", pickup.position, kMaxCoordinate);
        item.Vec3Field("rotation", pickup.rotation, 3600.0f);
        item.Number("scale", pickup.scale, 0.001f, 1000.0f);
        pickups.push_back(pickup);
    }
    return pickups;
}

} // namespace

// WriteLevelDescriptor stores these names in "type", so they must match the strings that
// ParseLevelDescriptor compares with. The switch has no default, which lets a compiler warn about
// an enumerator that is not handled; the last return covers values outside the enum.
std::string_view LevelKindName(LevelKind kind) {
    switch (kind) {
    case LevelKind::Clean:
        return "clean";
    case LevelKind::Paint:
        return "paint";
    case LevelKind::Bonus:
        return "bonus";
    }
    return "clean";
}

// Text that can't be parsed, or whose root is not an object, ends the work at once. After that,
// faults are gathered to the end, so that one call can report several.
std::optional<LevelDescriptor> ParseLevelDescriptor(std::string_view text, const std::string& file,
                                                    engine::AssetErrors& errors) {
    const std::size_t errorsBefore = errors.size();
    const std::optional<json> parsed = ParseJsonText(text, file, errors);
    if (!parsed) {
        return std::nullopt;
    }
    const json& root = *parsed;
    if (!IsObject(root, "", file, errors)) {
        return std::nullopt;
    }
    const FieldReader reader(root, "", file, errors);
    // Holds the names allowed at the top level, built once on the first call. A new field read
    // below must be added here too, or valid files would log a warning. Nested names are not
    // checked against it, and an unknown name does not reject the level.
    static const std::set<std::string> kKnown = {"format",
                                                 "name",
                                                 "type",
                                                 "model",
                                                 "rotation",
                                                 "scale",
                                                 "brushSize",
                                                 "softEdge",
                                                 "percentToFinish",
                                                 "percentToFinishHard",
                                                 "rotateSpeed",
                                                 "isColorLevel",
                                                 "colorList",
                                                 "shine",
                                                 "surfaces",
                                                 "finalObjects",
                                                 "diamonds",
                                                 "keys",
                                                 "bonus"};
    for (const auto& [key, value] : root.items()) {
        if (kKnown.count(key) == 0) {
            // Most often a misspelt field: say so, since its value does nothing.
            engine::Log::Warning("{}: unknown field \"{}\" is ignored", file, key);
        }
    }
    LevelDescriptor level;
    reader.Integer("format", level.format, 0, 1000);
    // Presence needs its own test: the descriptor starts with format 1, which equals kLevelFormat,
    // so an absent field would otherwise pass for a supported one.
    if (reader.Find("format") == nullptr) {
        reader.Fail("format", "is missing");
    } else if (level.format != kLevelFormat) {
        reader.Fail("format", fmt::format("version {} is not supported (this game reads {})", level.format,
                                          kLevelFormat));
    }
    reader.String("name", level.name, false);
    // A descriptor without a type counts as a cleaning level.
    std::string kind = "clean";
    reader.String("type", kind, false);
    if (kind == "clean") {
        level.kind = LevelKind::Clean;
    } else if (kind == "paint") {
        level.kind = LevelKind::Paint;
        // These defaults must be set before the fields are read below, so that values in the file
        // win. The brush of 0 replaces the usual 20 on purpose of the check further down: a paint
        // level that gives no brush size fails there instead of getting 20.
        level.brushSize = 0;
        level.rotateSpeed = 70.0f;
    } else if (kind == "bonus") {
        level.kind = LevelKind::Bonus;
        level.percentToFinish = 1.0f;
    } else {
        reader.Fail("type", "must be \"clean\", \"paint\" or \"bonus\"");
    }
    reader.Vec3Field("rotation", level.rotation, 3600.0f);
    reader.Number("scale", level.scale, 0.001f, 1000.0f);
    reader.Integer("brushSize", level.brushSize, 0, 512);
    if (level.kind == LevelKind::Paint && level.brushSize < 1) {
        // A brush of no radius paints one texel a stamp: such a level could never be finished.
        reader.Fail("brushSize", "a paint level needs a brush of at least 1 texel");
    }
    reader.Number("softEdge", level.softEdge, 0.0f, 1.0f);
    // For a bonus level this value can still be replaced, since the "bonus" object has a
    // percentToFinish of its own that is read later.
    reader.Number("percentToFinish", level.percentToFinish, 0.01f, 1.0f);
    reader.Number("percentToFinishHard", level.percentToFinishHard, 0.01f, 1.0f);
    reader.Number("rotateSpeed", level.rotateSpeed, -3600.0f, 3600.0f);
    reader.Bool("isColorLevel", level.isColorLevel);
    if (const json* shine = reader.Find("shine")) {
        if (IsObject(*shine, "shine", file, errors)) {
            const FieldReader shineReader(*shine, "shine", file, errors);
            shineReader.Number("time", level.shiningTime, 0.01f, 60.0f);
            shineReader.Number("width", level.shineWidth, 0.0f, 10.0f);
        }
    }
    // Only a paint level must have this list, but it is read for the other kinds too if present.
    if (const json* colors = reader.Array("colorList", level.kind == LevelKind::Paint)) {
        for (std::size_t i = 0; i < colors->size(); ++i) {
            engine::Vec4 c(1.0f);
            // Vector writes four floats from &c.x on, so this relies on the components of Vec4
            // lying next to each other. A colour that fails is not stored.
            if (reader.Vector((*colors)[i], fmt::format("colorList[{}]", i), &c.x, 4, 0.0f, 1.0f)) {
                level.colorList.push_back(c);
            }
        }
        // This looks at the JSON list and not at the colours stored, so a list with only faulty
        // entries does not get this message on top of theirs.
        if (level.kind == LevelKind::Paint && colors->empty()) {
            reader.Fail("colorList", "a paint level needs at least one colour");
        }
    }

    // A bonus level is built from its picture, so model, surfaces and finalObjects are not read
    // for it. They are known names, so having them in the file does not cause a warning either.
    if (level.kind == LevelKind::Bonus) {
        if (const json* bonus = reader.Find("bonus");
            bonus != nullptr && IsObject(*bonus, "bonus", file, errors)) {
            const FieldReader bonusReader(*bonus, "bonus", file, errors);
            bonusReader.File("picture", level.bonusPicture, true);
            bonusReader.Number("percentToFinish", level.percentToFinish, 0.01f, 1.0f);
        } else if (bonus == nullptr) {
            reader.Fail("bonus", "is missing: a bonus level needs a picture");
        }
    } else {
        reader.File("model", level.model, true);
        // Collects the surface nodes for two uses: to find repeats, and to decide below which
        // final objects may go without a material. The surfaces must therefore be read before the
        // final objects.
        std::set<std::string> surfaceNodes;
        if (const json* surfaces = reader.Array("surfaces", true)) {
            if (surfaces->empty()) {
                reader.Fail("surfaces", "needs at least one surface");
            }
            for (std::size_t i = 0; i < surfaces->size(); ++i) {
                const std::string field = fmt::format("surfaces[{}]", i);
                if (!IsObject((*surfaces)[i], field, file, errors)) {
                    continue;
                }
                const FieldReader item((*surfaces)[i], field, file, errors);
                LevelSurface surface;
                item.String("node", surface.node, true);
                item.File("target", surface.target, true);
                if (const json* material = item.Find("material")) {
                    ReadMaterial(*material, item.Path("material"), file, errors, surface.material);
                } else {
                    item.Fail(item.Path("material"), "is missing");
                }
                // An empty node is kept out of the set, so two surfaces without a name are not
                // also reported as repeats. For the others, insert gives false in `second` when
                // the name is already there.
                if (!surface.node.empty() && !surfaceNodes.insert(surface.node).second) {
                    item.Fail(item.Path("node"), "names a node that is already a surface");
                }
                level.surfaces.push_back(std::move(surface));
            }
        }
        if (const json* finals = reader.Array("finalObjects", true)) {
            if (finals->empty()) {
                reader.Fail("finalObjects", "needs at least one object");
            }
            if (level.kind == LevelKind::Paint && finals->size() > 1) {
                reader.Fail("finalObjects", "a paint level has exactly one final object");
            }
            for (std::size_t i = 0; i < finals->size(); ++i) {
                const std::string field = fmt::format("finalObjects[{}]", i);
                if (!IsObject((*finals)[i], field, file, errors)) {
                    continue;
                }
                const FieldReader item((*finals)[i], field, file, errors);
                LevelFinalObject final;
                item.String("node", final.node, true);
                if (const json* material = item.Find("material")) {
                    // The optional must hold a material before ReadMaterial can fill it through
                    // the reference.
                    final.material.emplace();
                    ReadMaterial(*material, item.Path("material"), file, errors, *final.material);
                } else if (!final.node.empty() && surfaceNodes.count(final.node) == 0) {
                    item.Fail(item.Path("material"), "is missing (only a surface node may leave it out)");
                }
                level.finalObjects.push_back(std::move(final));
            }
        }
        if (level.isColorLevel && !level.finalObjects.empty()) {
            const LevelFinalObject& first = level.finalObjects.front();
            // Points at the first final object's own material, or stays null if it shares a
            // surface's. The loop then looks for the surface with the same node: a first object
            // "body" without a material is judged by the "_Color" of the surface "body".
            const LevelMaterial* material = first.material ? &*first.material : nullptr;
            for (const LevelSurface& surface : level.surfaces) {
                if (material == nullptr && surface.node == first.node) {
                    material = &surface.material;
                }
            }
            // A pointer that is still null means that no material was found for the node. That has
            // been dealt with where the final objects were read, so nothing is added here.
            if (material != nullptr && material->colors.count("_Color") == 0) {
                reader.Fail("finalObjects[0].material.colors._Color",
                            "a colour level takes its water colour from here");
            }
        }
    }
    // Pickups are read for the three kinds alike, bonus levels included.
    level.diamonds = ReadPickups(reader, "diamonds", file, errors);
    level.keys = ReadPickups(reader, "keys", file, errors);
    // Compared with the count at the start, because the list may already hold errors from other
    // files.
    if (errors.size() != errorsBefore) {
        return std::nullopt;
    }
    return level;
}

namespace {

using namespace level_json;

json PickupsJson(const std::vector<LevelPickup>& pickups) {
    json out = json::array();
    for (const LevelPickup& pickup : pickups) {
        // A braced list whose items are pairs starting with a string becomes a JSON object, so
        // each pickup is written with the three names that ReadPickups looks for.
        out.push_back({{"position", VectorJson(&pickup.position.x, 3)},
                       {"rotation", VectorJson(&pickup.rotation.x, 3)},
                       {"scale", pickup.scale}});
    }
    return out;
}

} // namespace

// Does no checking of its own: a descriptor that breaks the parser's rules is written as it stands
// and is refused when read back. Text fields must be valid UTF-8, since dump throws on other
// bytes.
std::string WriteLevelDescriptor(const LevelDescriptor& level) {
    json out;
    out["format"] = level.format;
    if (!level.name.empty()) {
        out["name"] = level.name;
    }
    out["type"] = std::string(LevelKindName(level.kind));
    out["rotation"] = VectorJson(&level.rotation.x, 3);
    out["scale"] = level.scale;
    if (level.kind == LevelKind::Bonus) {
        // The share to finish goes inside "bonus" here, where the parser reads it last, and not at
        // the top level as for the other kinds.
        out["bonus"] = {{"picture", level.bonusPicture}, {"percentToFinish", level.percentToFinish}};
    } else {
        out["model"] = level.model;
        out["brushSize"] = level.brushSize;
        out["softEdge"] = level.softEdge;
        out["percentToFinish"] = level.percentToFinish;
        if (level.kind == LevelKind::Clean) {
            out["percentToFinishHard"] = level.percentToFinishHard;
            out["isColorLevel"] = level.isColorLevel;
        }
        out["rotateSpeed"] = level.rotateSpeed;
        out["shine"] = {{"time", level.shiningTime}, {"width", level.shineWidth}};
        if (!level.colorList.empty()) {
            // Made an array before the first push, as are the lists below. For surfaces and
            // finalObjects this also means that an empty vector is written as [] and not as null.
            out["colorList"] = json::array();
            for (const engine::Vec4& c : level.colorList) {
                out["colorList"].push_back(VectorJson(&c.x, 4));
            }
        }
        out["surfaces"] = json::array();
        for (const LevelSurface& surface : level.surfaces) {
            out["surfaces"].push_back({{"node", surface.node},
                                       {"target", surface.target},
                                       {"material", MaterialJson(surface.material)}});
        }
        out["finalObjects"] = json::array();
        for (const LevelFinalObject& final : level.finalObjects) {
            // The double braces make an object with one entry. With single braces it would be an
            // array of two strings, and adding "material" by name would then throw.
            json item = {{"node", final.node}};
            // Left out when the object shares its surface's material, which the parser accepts
            // only if the node is also listed as a surface.
            if (final.material) {
                item["material"] = MaterialJson(*final.material);
            }
            out["finalObjects"].push_back(item);
        }
    }
    // Empty lists are left out, which reads back the same, since ReadPickups treats an absent list
    // as empty.
    if (!level.diamonds.empty()) {
        out["diamonds"] = PickupsJson(level.diamonds);
    }
    if (!level.keys.empty()) {
        out["keys"] = PickupsJson(level.keys);
    }
    return out.dump(2) + "\n";
}

} // namespace spritz
