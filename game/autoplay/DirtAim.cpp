/*
 * Finds the screen point from which the stream would wash the most dirt. Both searches walk a grid
 * of points through BestIn, which has ScoreAim rate each one: a ray finds the object under the
 * point, the object gives an index into the splash's parallel lists, and that surface's mask is
 * sampled around the hit. Nothing is kept between calls, so a score holds only for the camera and
 * masks as they were at that moment.
 */
#include "game/autoplay/DirtAim.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/WaterSplash.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace spritz {
namespace {

// Samples that fall off the mask count as clean, so a hit near a texture edge scores lower instead
// of reading outside the array. The index is row by row: in a mask 256 wide, x 3 and y 2 give 2 *
// 256 + 3 = 515.
bool IsDirty(const WaterSplash& splash, int surface, int x, int y) {
    const auto& mask = splash.m_MaskTexture[static_cast<std::size_t>(surface)];
    if (!mask || x < 0 || y < 0 || x >= mask->width() || y >= mask->height()) {
        return false;
    }
    return splash.PixelLeft(surface,
                            static_cast<std::size_t>(x) +
                                static_cast<std::size_t>(y) * static_cast<std::size_t>(mask->width()));
}

int SurfaceOf(const WaterSplash& splash, const engine::GameObject* object) {
    for (std::size_t i = 0; i < splash.m_ObjectList.size(); ++i) {
        if (splash.m_ObjectList[i] == object) {
            // One index serves the object, mask and target lists. An object whose index lies past
            // either of the other two is treated as no surface, so callers may index with the
            // result unchecked.
            return i < splash.m_MaskTexture.size() && i < splash.m_TargetArray.size() ? static_cast<int>(i)
                                                                                      : -1;
        }
    }
    return -1;
}

std::optional<DirtAim> BestIn(const WaterSplash& splash, const engine::Camera& camera, engine::Vec2 from,
                              engine::Vec2 to, float step) {
    std::optional<DirtAim> best;
    // Both ends are included and step must be above zero. The default box with step 16 gives 34 by
    // 61 points, so up to 2074 rays for one search.
    for (float y = from.y; y <= to.y; y += step) {
        for (float x = from.x; x <= to.x; x += step) {
            const int score = ScoreAim(splash, camera, {x, y});
            // The strict comparison keeps the first of equal scores in scan order, and a score of
            // 0 never becomes an aim.
            if (score > 0 && (!best || score > best->score)) {
                best = DirtAim{{x, y}, score};
            }
        }
    }
    return best;
}

} // namespace

int ScoreAim(const WaterSplash& splash, const engine::Camera& camera, engine::Vec2 screen) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera.ScreenPointToRay(screen), hit)) {
        return 0;
    }
    const int surface = SurfaceOf(splash, hit.gameObject());
    if (surface < 0) {
        return 0;
    }
    const auto& mask = splash.m_MaskTexture[static_cast<std::size_t>(surface)];
    const int cx = static_cast<int>(hit.textureCoord.x * static_cast<float>(mask->width()));
    const int cy = static_cast<int>(hit.textureCoord.y * static_cast<float>(mask->height()));
    // The centre and two rings inside the brush: a spot the brush would clean.
    const int r = std::max(2, splash.m_BrushSize);
    // 0.7 is close to the sine of 45 degrees, so the diagonal samples lie about as far out as the
    // straight ones.
    static constexpr std::array<engine::Vec2, 9> kRing = {{{0.0f, 0.0f},
                                                           {1.0f, 0.0f},
                                                           {-1.0f, 0.0f},
                                                           {0.0f, 1.0f},
                                                           {0.0f, -1.0f},
                                                           {0.7f, 0.7f},
                                                           {-0.7f, 0.7f},
                                                           {0.7f, -0.7f},
                                                           {-0.7f, -0.7f}}};
    int score = 0;
    // With r = 20 the straight samples lie 7 and 16 texels out. The centre is sampled in both
    // passes, so it weighs double and a fully dirty spot scores 18.
    for (const float share : {0.35f, 0.8f}) {
        for (const engine::Vec2 d : kRing) {
            const int x = cx + static_cast<int>(std::lround(d.x * share * static_cast<float>(r)));
            const int y = cy + static_cast<int>(std::lround(d.y * share * static_cast<float>(r)));
            score += IsDirty(splash, surface, x, y) ? 1 : 0;
        }
    }
    return score;
}

std::optional<DirtAim> FindDirtAim(const WaterSplash& splash, const engine::Camera& camera,
                                   const DirtAimSearch& search) {
    return BestIn(splash, camera, search.min, search.max, search.step);
}

std::optional<DirtAim> FindDirtAimNear(const WaterSplash& splash, const engine::Camera& camera,
                                       const DirtAimSearch& search, engine::Vec2 around, float radius) {
    // Clipping to the search box can leave from beyond to when the point lies far outside; the
    // loops then run zero times and the result is empty.
    const engine::Vec2 from = glm::max(search.min, around - engine::Vec2{radius});
    const engine::Vec2 to = glm::min(search.max, around + engine::Vec2{radius});
    // Half the spacing makes the small area finer: radius 40 at step 16 gives 11 by 11 points, 8
    // pixels apart, when nothing is clipped.
    return BestIn(splash, camera, from, to, search.step * 0.5f);
}

} // namespace spritz
