#pragma once

#include "engine/flow/ObjectPool.hpp"

#include <memory>

namespace engine {
struct Sprite;
}

namespace spritz {

// The flying coin of every reward: a coin picture with MoneyCollect, made by
// the pool under "MoneyCollect". A missing sprite draws a gold disc instead.
engine::ObjectPool::Factory MoneyCollectFactory(std::shared_ptr<const engine::Sprite> coin);

} // namespace spritz
