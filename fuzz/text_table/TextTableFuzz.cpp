// Feeds any bytes to the text table parser, for every language column, and
// checks what the game relies on: a document that does not parse gives no
// texts at all, and every text comes from a record.
#include "fuzz/FuzzInput.hpp"
#include "game/services/LocalizeTable.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

using spritz::fuzz::AsText;
using spritz::fuzz::Check;

namespace {

// The five columns, and one name the table's key column also has.
constexpr std::array<std::string_view, 6> kLanguages = {"EN", "JP", "KR", "CNS", "CNT", "ID"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document = AsText(data, size);
    for (const std::string_view language : kLanguages) {
        const spritz::LocalizeTable table = spritz::ParseLocalizeTable(document, language);
        if (!table.error.empty()) {
            Check(table.texts.empty() && table.records == 0 && table.duplicateKeys.empty());
            continue;
        }
        Check(table.texts.size() <= table.records);
        Check(table.texts.size() + table.duplicateKeys.size() <= table.records);
    }
    return 0;
}
