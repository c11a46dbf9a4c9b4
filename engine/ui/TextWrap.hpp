#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The width in pixels a line of UTF-8 text takes.
using TextWidth = std::function<int(std::string_view line)>;

// `utf8` with line breaks ('\n') so that no line is wider than `maxWidth`:
// as few lines as fit, evened out (the narrowest width that needs no more
// lines, so no lone word or character dangles on a last line). Lines break after
// spaces (the space goes) and, in Chinese and Japanese, between any two
// characters, except before closing marks and small kana (、。，！？）」ー っ …)
// and after opening brackets (（「『 …). Hangul breaks at spaces only, as
// Korean does. A piece with no break inside that is wider than the line stays
// whole. Line breaks already in the text stay; `maxWidth` ≤ 0 changes nothing.
std::string WrapText(std::string_view utf8, int maxWidth, const TextWidth& width);

} // namespace engine
