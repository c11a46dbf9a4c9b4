/*
 * Checks and extracts typed values from one JSON object at a time. Each reader looks a key up,
 * tests type and range, and either stores the value or records an error under the full path of the
 * field. An absent optional key is no error and leaves the output as it was, so callers set their
 * defaults before reading. Nested objects get a reader of their own whose path extends the
 * parent's.
 */
#pragma once

#include "game/level/LevelDescriptor.hpp"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Shared reading of JSON content files: typed fields with one error per bad
// field, naming the file and the JSON path.
namespace spritz::level_json {

using nlohmann::json;

// Reads typed fields of one JSON object, recording an error per bad field.
class FieldReader {
  public:
    // The object, the file name and the error list are held by reference and must outlive the
    // reader; only the path is its own copy.
    FieldReader(const json& object, std::string path, const std::string& file, engine::AssetErrors& errors)
        : m_object(object), m_path(std::move(path)), m_file(file), m_errors(errors) {}

    // With m_path "surfaces[0]" and key "target" this gives "surfaces[0].target"; at the top
    // level, where m_path is empty, just "target".
    std::string Path(std::string_view key) const {
        return m_path.empty() ? std::string(key) : fmt::format("{}.{}", m_path, key);
    }
    void Fail(std::string field, std::string message) const {
        m_errors.push_back({m_file, std::move(field), std::move(message)});
    }
    // Points into m_object, so the result lives no longer than that object. A key whose value is
    // JSON null is still found, and the typed readers then report it as the wrong type.
    const json* Find(std::string_view key) const {
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    void Number(std::string_view key, float& out, float min, float max) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(Path(key), "must be a number");
            return;
        }
        // Compared as a double, before narrowing, so a value such as 1e300 is refused here and
        // never reaches the cast to float.
        const double number = value->get<double>();
        if (!std::isfinite(number) || number < min || number > max) {
            Fail(Path(key), fmt::format("must lie between {} and {}", min, max));
            return;
        }
        out = static_cast<float>(number);
    }
    void Integer(std::string_view key, int& out, int min, int max) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        // JSON 3.0 is stored as a floating-point number and is refused, even though its value is
        // whole.
        if (!value->is_number_integer()) {
            Fail(Path(key), "must be a whole number");
            return;
        }
        // Read as 64 bits so that 3000000000 meets the range test unchanged; the cast to int
        // happens only once the value fits.
        const auto number = value->get<std::int64_t>();
        if (number < min || number > max) {
            Fail(Path(key), fmt::format("must lie between {} and {}", min, max));
            return;
        }
        out = static_cast<int>(number);
    }
    void Bool(std::string_view key, bool& out) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(Path(key), "must be true or false");
            return;
        }
        out = value->get<bool>();
    }
    bool String(std::string_view key, std::string& out, bool required) const {
        const json* value = Find(key);
        if (value == nullptr) {
            if (required) {
                Fail(Path(key), "is missing");
            }
            return false;
        }
        // Refusing empty text also matters to File: CheckRelative calls front() on the result.
        if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
            Fail(Path(key), "must be a non-empty text");
            return false;
        }
        out = value->get<std::string>();
        return true;
    }
    // A path inside the level folder: relative, no "..", no drive or root.
    bool File(std::string_view key, std::string& out, bool required) const {
        if (!String(key, out, required)) {
            return false;
        }
        return CheckRelative(Path(key), out);
    }
    // The path must not be empty. This looks at the text alone and does not touch the disk; both
    // slash kinds count as separators on every platform, and a colon anywhere counts as absolute.
    bool CheckRelative(const std::string& field, const std::string& path) const {
        const bool absolute =
            path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos;
        bool climbs = false;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find_first_of("/\\", start);
            if (end == std::string::npos) {
                end = path.size();
            }
            // Only a whole segment counts: "a/../b" splits into "a", ".." and "b" and fails, while
            // "a..b" passes.
            if (path.compare(start, end - start, "..") == 0) {
                climbs = true;
            }
            // After the last segment end equals the size, so start becomes size + 1 and the loop
            // ends. For "a/" it runs once more on an empty segment at the end.
            start = end + 1;
        }
        if (absolute || climbs || path.find('\0') != std::string::npos) {
            Fail(field, "must name a file inside the level folder");
            return false;
        }
        return true;
    }
    // `count` numbers; with allowShort, 3 of 4 (alpha then defaults to 1).
    bool Vector(const json& value, const std::string& field, float* out, std::size_t count, float min,
                float max) const {
        const bool shortColor = count == 4 && value.is_array() && value.size() == 3;
        if (!value.is_array() || (value.size() != count && !shortColor)) {
            Fail(field, count == 4 ? "must be a list of 3 or 4 numbers"
                                   : fmt::format("must be a list of {} numbers", count));
            return false;
        }
        // Runs over the values given, not count, so a three-number colour leaves out[3] to the
        // step below. Values are stored as they pass: after a false return the leading ones may
        // already be in out.
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number() || !std::isfinite(value[i].get<double>()) ||
                value[i].get<double>() < min || value[i].get<double>() > max) {
                Fail(fmt::format("{}[{}]", field, i),
                     fmt::format("must be a number between {} and {}", min, max));
                return false;
            }
            out[i] = value[i].get<float>();
        }
        if (shortColor) {
            out[3] = 1.0f;
        }
        return true;
    }
    void Vec3Field(std::string_view key, engine::Vec3& out, float limit) const {
        if (const json* value = Find(key)) {
            // Passing the address of x relies on the three components lying next to each other as
            // floats. Both limits are included, so with a limit of 1000 the value -1000 passes.
            Vector(*value, Path(key), &out.x, 3, -limit, limit);
        }
    }
    const json* Array(std::string_view key, bool required) const {
        const json* value = Find(key);
        if (value == nullptr) {
            if (required) {
                Fail(Path(key), "is missing");
            }
            return nullptr;
        }
        if (!value->is_array()) {
            Fail(Path(key), "must be a list");
            return nullptr;
        }
        return value;
    }

  private:
    const json& m_object;
    std::string m_path;
    const std::string& m_file;
    engine::AssetErrors& m_errors;
};

inline constexpr float kMaxCoordinate = 1000.0f;

// The JSON document of a content file; nothing, with an error naming the
// file, when the text is not JSON or holds a number no double can hold.
std::optional<json> ParseJsonText(std::string_view text, const std::string& file,
                                  engine::AssetErrors& errors);
bool IsObject(const json& value, const std::string& field, const std::string& file,
              engine::AssetErrors& errors);
void ReadMaterial(const json& value, const std::string& field, const std::string& file,
                  engine::AssetErrors& errors, LevelMaterial& out);
nlohmann::json MaterialJson(const LevelMaterial& material);
nlohmann::json VectorJson(const float* values, std::size_t count);

} // namespace spritz::level_json
