/*
 * Loads the text table from XML and collects the quoted "ID_" keys written in a source tree. Both
 * functions return plain maps, so a test can set the keys that code uses against the records the
 * table holds. Neither function calls the other.
 */
#include "TextTable.hpp"

#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <string>

namespace spritz::testing {

TextTableLoad LoadTextTable(const std::filesystem::path& file) {
    TextTableLoad load;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed) {
        load.error = parsed.description();
        return load;
    }
    for (const pugi::xpath_node& node : document.select_nodes("//record")) {
        std::string key;
        std::map<std::string, std::string> texts;
        for (const pugi::xml_node& child : node.node().children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::string(child.name()) == "ID") {
                key = child.text().get();
            } else {
                texts[child.name()] = child.text().get();
            }
        }
        // A record with no ID child lands under the empty key. When a key repeats, the count
        // rises, while the assignment below replaces the earlier record whole, so only keyCount
        // still shows the duplicate.
        ++load.keyCount[key];
        load.table[key] = std::move(texts);
    }
    return load;
}

std::map<std::string, std::string> ScanTextKeys(const std::filesystem::path& sourceRoot) {
    static const std::regex literal("\"(ID_[A-Z0-9_]+)\"");
    std::map<std::string, std::string> keys;
    if (!std::filesystem::is_directory(sourceRoot)) {
        return keys;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp" && extension != ".h")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                // try_emplace leaves an existing key alone, so the first place met is the one
                // kept.
                keys.try_emplace((*it)[1].str(), entry.path().string() + ":" + std::to_string(number));
            }
        }
    }
    return keys;
}

} // namespace spritz::testing
