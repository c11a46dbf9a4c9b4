/*
 * Accepts any connection as it is, even null, and reports success.
 */
#include "engine/store/StoreDevice.hpp"

#include <sqlite3.h>

namespace engine {

int PrepareForDevice(sqlite3*) {
    return SQLITE_OK;
}

} // namespace engine
