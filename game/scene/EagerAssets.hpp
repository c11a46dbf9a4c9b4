#pragma once

namespace spritz {

// True when the environment sets SPRITZ_EAGER_ASSETS=1: the start reads
// every sprite on the main thread and every nozzle model up front, as the
// game once did, so a benchmark can time both ways of starting in one run.
// Always true in the browser (see web/EagerAssets.cpp).
bool EagerAssetLoading();

// True when every nozzle model is read up front: on a desktop as above; in
// the browser never, as a model is read on the main thread whenever it is
// built, and the tools' files arrive after the first level has begun.
bool EagerNozzleModels();

} // namespace spritz
