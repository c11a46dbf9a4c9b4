#pragma once

// Test helpers: the text table as the tests see it, and the scan of the
// game's sources for the text keys they use.

#include <filesystem>
#include <map>
#include <string>

namespace spritz::testing {

// key -> language code -> text, read in the table's own format: every
// "record" element, its "ID" child, one child per language.
using TextTable = std::map<std::string, std::map<std::string, std::string>>;

struct TextTableLoad {
    TextTable table;
    std::string error;                   // empty when the document parsed
    std::map<std::string, int> keyCount; // to catch duplicates
};
TextTableLoad LoadTextTable(const std::filesystem::path& file);

// The convention: a text key appears in code as a string literal "ID_..."
// (upper case, digits, underscores), passed as it stands to the lookup; no
// key is built at run time. Returns each key with the first place it is used.
std::map<std::string, std::string> ScanTextKeys(const std::filesystem::path& sourceRoot);

} // namespace spritz::testing
