#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace spritz {

// One language's column of the text table.
struct LocalizeTable {
    std::map<std::string, std::string> texts; // key -> text
    // Why the document could not be read; empty when it parsed. A document
    // that does not parse gives no texts at all, not the part before the fault.
    std::string error;
    // Keys that more than one record carries (the later record wins).
    std::vector<std::string> duplicateKeys;
    std::size_t records = 0;
};

// Reads the text table (XML) for one language. Every element named "record",
// at any depth, is an entry; among its child elements, in order, the one
// named "ID" gives the key and the one named `language` gives the text, the
// later child winning when a name repeats. A missing "ID" gives the empty key,
// a missing language child the empty text. Texts are the child's character
// data exactly as written (not trimmed). Never throws; safe on any bytes.
LocalizeTable ParseLocalizeTable(std::string_view document, std::string_view language);

} // namespace spritz
