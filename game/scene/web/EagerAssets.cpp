#include "game/scene/EagerAssets.hpp"

namespace spritz {

// In the browser a thread started before the page first hands control back
// only runs once it does, and a finished one rejoins the page's pool only
// then: a start that waits for its decoding threads would wait forever. The
// start decodes on the main thread, as it did before the workers came.
bool EagerAssetLoading() {
    return true;
}

bool EagerNozzleModels() {
    return false;
}

} // namespace spritz
