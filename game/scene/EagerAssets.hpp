#pragma once

namespace spritz {

// True when the environment sets SPRITZ_EAGER_ASSETS=1: the start reads
// every sprite on the main thread and every nozzle model up front, as the
// game once did, so a benchmark can time both ways of starting in one run.
// Always true in the browser (see web/EagerAssets.cpp).
bool EagerAssetLoading();

} // namespace spritz
