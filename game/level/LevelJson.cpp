/*
 * Parses JSON text without letting a parser exception escape, and converts a level material from
 * JSON and back. Problems go into the caller's error list with the file and field path, and
 * reading carries on with the next entry, so one pass can report several bad fields. ReadMaterial
 * leans on FieldReader for the type and range checks, while MaterialJson writes the same keys that
 * ReadMaterial looks for.
 */
#include "game/level/LevelJson.hpp"

#include <fmt/format.h>

namespace spritz::level_json {

std::optional<json> ParseJsonText(std::string_view text, const std::string& file,
                                  engine::AssetErrors& errors) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        // parse_error derives from json::exception, so this handler has to stand first for the
        // byte position to be reported.
        errors.push_back({file, "", fmt::format("not valid JSON (at byte {})", error.byte)});
    } catch (const json::exception& error) {
        // A number too large for a double ("1e400") throws out_of_range, not
        // parse_error: uncaught it would end the game on one broken file.
        errors.push_back({file, "", fmt::format("not valid JSON ({})", error.what())});
    }
    return std::nullopt;
}

bool IsObject(const json& value, const std::string& field, const std::string& file,
              engine::AssetErrors& errors) {
    if (!value.is_object()) {
        errors.push_back({file, field, "must be an object"});
        return false;
    }
    return true;
}

void ReadMaterial(const json& value, const std::string& field, const std::string& file,
                  engine::AssetErrors& errors, LevelMaterial& out) {
    if (!IsObject(value, field, file, errors)) {
        return;
    }
    const FieldReader reader(value, field, file, errors);
    reader.String("shader", out.shader, false);
    if (const json* textures = reader.Find("textures")) {
        if (!textures->is_object()) {
            reader.Fail(reader.Path("textures"), "must be an object of property names and files");
        } else {
            const FieldReader textureReader(*textures, reader.Path("textures"), file, errors);
            // The loop supplies the names; File looks each one up again in the same object, which
            // gives errors a path such as "material.textures._MainTex".
            for (const auto& [property, path] : textures->items()) {
                std::string resolved;
                if (textureReader.File(property, resolved, true)) {
                    out.textures[property] = resolved;
                }
            }
        }
    }
    if (const json* colors = reader.Find("colors")) {
        if (!colors->is_object()) {
            reader.Fail(reader.Path("colors"), "must be an object of property names and colours");
        } else {
            for (const auto& [property, color] : colors->items()) {
                // Read into a local, because Vector may fill some components before it fails; the
                // map gets complete colours only.
                engine::Vec4 c(1.0f);
                if (reader.Vector(color, reader.Path("colors") + "." + property, &c.x, 4, 0.0f, 1.0f)) {
                    out.colors[property] = c;
                }
            }
        }
    }
    if (const json* floats = reader.Find("floats")) {
        if (!floats->is_object()) {
            reader.Fail(reader.Path("floats"), "must be an object of property names and numbers");
        } else {
            const FieldReader floatReader(*floats, reader.Path("floats"), file, errors);
            for (const auto& [property, number] : floats->items()) {
                float v = 0.0f;
                floatReader.Number(property, v, -1.0e6f, 1.0e6f);
                if (number.is_number()) {
                    out.floats[property] = v;
                }
            }
        }
    }
}

json VectorJson(const float* values, std::size_t count) {
    // Starting from an explicit array makes a count of 0 give [] where a default json value would
    // be null.
    json out = json::array();
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(values[i]);
    }
    return out;
}

json MaterialJson(const LevelMaterial& material) {
    json out;
    out["shader"] = material.shader;
    if (!material.textures.empty()) {
        out["textures"] = material.textures;
    }
    // The "colors" key comes into being with its first entry, so a material without colours has no
    // such key. VectorJson reads four floats in a row starting at x.
    for (const auto& [name, color] : material.colors) {
        out["colors"][name] = VectorJson(&color.x, 4);
    }
    for (const auto& [name, value] : material.floats) {
        out["floats"][name] = value;
    }
    return out;
}

} // namespace spritz::level_json
