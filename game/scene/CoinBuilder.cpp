/*
 * Supplies the recipe by which an object pool makes its flying coins. No coin exists until the
 * returned factory is called with a scene.
 */
#include "game/scene/CoinBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/core/PoolNames.hpp"
#include "game/ui/MoneyCollect.hpp"

#include <string>

namespace spritz {

namespace {
constexpr float kCoinSize = 84.0f;
constexpr engine::Color kGoldDisc{0.98f, 0.78f, 0.20f, 1.0f};
} // namespace

engine::ObjectPool::Factory MoneyCollectFactory(std::shared_ptr<const engine::Sprite> coin) {
    // Captured by value: the shared pointer keeps the picture alive as long as the factory, after
    // the caller has let go of it.
    return [coin](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& object = scene.CreateObject(std::string{kMoneyCollectPool});
        engine::RectOf(object).SetSizeDelta(engine::Vec2{kCoinSize});
        auto& image = object.AddComponent<engine::Image>();
        image.SetSprite(coin);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false); // coins never catch a tap meant for a button below
        // Only a bare image is tinted; a real coin picture keeps its own colours.
        if (coin == nullptr) {
            image.SetColor(kGoldDisc);
        }
        object.AddComponent<MoneyCollect>();
        return object;
    };
}

} // namespace spritz
