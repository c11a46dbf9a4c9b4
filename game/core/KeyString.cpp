/*
 * Joins a base key and an id; a negative id keeps its minus sign.
 */
#include "game/core/KeyString.hpp"

namespace spritz {

std::string KeyString::WithId(std::string_view baseKey, int id) {
    std::string key(baseKey);
    key += std::to_string(id);
    return key;
}

} // namespace spritz
