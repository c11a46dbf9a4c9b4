#pragma once

#include <string>

namespace spritz {

// The text of a key of the text table in the current language; the key
// itself while no localization manager runs (a small test scene).
std::string LocalizedText(const std::string& key);

} // namespace spritz
