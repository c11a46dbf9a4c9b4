#include "game/services/LocalizeTable.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>
#include <set>

namespace spritz {
namespace {

// The next node after `node` in document order inside `root`'s subtree, or
// null. Walked without recursion: a hostile document may nest very deeply.
pugi::xml_node NextInSubtree(pugi::xml_node node, pugi::xml_node root, bool enterChildren = true) {
    if (enterChildren && node.first_child()) {
        return node.first_child();
    }
    while (node && node != root) {
        if (node.next_sibling()) {
            return node.next_sibling();
        }
        node = node.parent();
    }
    return {};
}

// All the character data under `element`, in order, as written.
std::string TextContent(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node node = NextInSubtree(element, element); node; node = NextInSubtree(node, element)) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        }
    }
    return text;
}

bool NameIs(pugi::xml_node node, std::string_view name) {
    return std::string_view(node.name()) == name;
}

} // namespace

LocalizeTable ParseLocalizeTable(std::string_view document, std::string_view language) {
    LocalizeTable table;
    pugi::xml_document xml;
    // Text stays as written, spaces included, even a child of spaces alone;
    // whitespace between elements is layout and is dropped.
    const pugi::xml_parse_result parsed =
        xml.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        table.error = fmt::format("{} at byte {}", parsed.description(), parsed.offset);
        return table;
    }
    std::set<std::string> duplicates;
    for (pugi::xml_node node = xml.first_child(); node; node = NextInSubtree(node, xml)) {
        if (node.type() != pugi::node_element || !NameIs(node, "record")) {
            continue;
        }
        std::string key;
        std::string text;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (NameIs(child, "ID")) {
                key = TextContent(child);
            }
            if (NameIs(child, language)) {
                text = TextContent(child);
            }
        }
        ++table.records;
        const auto [entry, added] = table.texts.insert_or_assign(std::move(key), std::move(text));
        if (!added && duplicates.insert(entry->first).second) {
            table.duplicateKeys.push_back(entry->first);
        }
    }
    return table;
}

} // namespace spritz
