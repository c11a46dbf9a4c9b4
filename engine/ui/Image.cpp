/*
 * Turns a sprite and its display settings into triangles in the object's local space. BuildMesh
 * takes the rectangle from DrawRect and hands it to the sliced or filled builder, or adds one
 * plain quad. The builders cut positions and texture coordinates together, so each part of the
 * rectangle shows the matching part of the sprite. Without a sprite, the coordinates cover the
 * full 0..1 range.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) {
    return a + (b - a) * t;
}

// Where a ray from the centre at `angle` leaves a rectangle of half size `half`.
Vec2 RayToEdge(Vec2 half, float angle) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    return d * std::min(tx, ty);
}

} // namespace

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, so values that are not finite become 0, an empty fill.
    m_fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void Image::SetFillOrigin(FillOrigin origin) {
    // The limit comes from the fill method set at this moment, so choose the method first: origin
    // 3 on a horizontal image is logged and becomes 0.
    const int limit = m_fillMethod == FillMethod::Radial360 ? 3 : 1;
    if (origin < 0 || origin > limit) {
        Log::Warning("Image '{}': fill origin {} does not exist; using 0", gameObject().name(), origin);
        origin = 0;
    }
    m_fillOrigin = origin;
}

void Image::SetNativeSize() {
    if (!m_sprite) {
        return;
    }
    RectTransform& rt = rectTransform();
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(m_sprite->size());
}

std::shared_ptr<Texture2D> Image::mainTexture() const {
    return m_sprite ? m_sprite->texture : nullptr;
}

UiRect Image::DrawRect() const {
    UiRect area = rectTransform().rect();
    if (!m_preserveAspect || !m_sprite || m_type == Type::Sliced) {
        return area;
    }
    const Vec2 native = m_sprite->size();
    if (native.x <= 0.0f || native.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) {
        return area;
    }
    const float spriteAspect = native.x / native.y;
    const float rectAspect = area.width / area.height;
    const Vec2 centre = area.center();
    // Shrinks the side that is too long and keeps the centre. A 200 by 100 sprite in a 100 by 100
    // rectangle has aspect 2 against 1, so the height becomes 50 and the image sits 25 above the
    // bottom.
    if (spriteAspect > rectAspect) {
        area.height = area.width / spriteAspect;
    } else {
        area.width = area.height * spriteAspect;
    }
    area.x = centre.x - area.width * 0.5f;
    area.y = centre.y - area.height * 0.5f;
    return area;
}

void Image::BuildMesh(UiMesh& mesh) const {
    const UiRect area = DrawRect();
    // The builders divide by the area's size, so an empty rectangle has to stop here.
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return;
    }
    const Color color = DrawColor();
    if (m_type == Type::Sliced && m_sprite && m_sprite->hasBorder()) {
        BuildSliced(mesh, area, color);
    } else if (m_type == Type::Filled) {
        BuildFilled(mesh, area, color);
    } else {
        mesh.AddRect(area, m_sprite ? m_sprite->uvRect() : UiRect{0.0f, 0.0f, 1.0f, 1.0f}, color);
    }
}

// Cuts the rectangle into a 3 by 3 grid. Border x, y, z and w are left, bottom, right and top.
void Image::BuildSliced(UiMesh& mesh, const UiRect& area, Color color) const {
    const Sprite& s = *m_sprite;
    // Borders in local units; squeezed evenly when the rectangle is smaller.
    Vec4 border = s.border / s.pixelsPerUnit;
    if (m_bordersFollowHeight && s.pixels.height > 0.0f) {
        // pixelsPerUnit cancels out here: a 50 pixel border on a sprite 100 pixels high becomes 20
        // units in a rectangle 40 units high.
        border *= area.height * s.pixelsPerUnit / s.pixels.height;
    }
    // Capped at 1, so borders only shrink. Left and right borders of 30 each in a width of 40 give
    // a factor of 2/3: each becomes 20 and the middle column vanishes.
    float sx = std::min(1.0f, area.width / std::max(border.x + border.z, 1e-6f));
    float sy = std::min(1.0f, area.height / std::max(border.y + border.w, 1e-6f));
    if (m_bordersFollowHeight) {
        // One factor for both directions, or a squeeze along one axis would flatten round corners.
        sx = sy = std::min(sx, sy);
    }
    border *= Vec4{sx, sy, sx, sy};
    const float xs[4] = {area.x, area.x + border.x, area.x + area.width - border.z, area.x + area.width};
    const float ys[4] = {area.y, area.y + border.y, area.y + area.height - border.w, area.y + area.height};
    const UiRect uv = s.uvRect();
    const auto tw = static_cast<float>(s.texture ? s.texture->width() : 1);
    const auto th = static_cast<float>(s.texture ? s.texture->height() : 1);
    // These use the sprite's unscaled border in pixels, so a squeezed border shows its whole
    // artwork smaller instead of cropped.
    const float us[4] = {uv.x, uv.x + s.border.x / tw, uv.x + uv.width - s.border.z / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + s.border.y / th, uv.y + uv.height - s.border.w / th, uv.y + uv.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Drops cells with no area, such as those of a zero border or a middle that was
            // squeezed away.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) {
                continue;
            }
            mesh.AddRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        }
    }
}

void Image::BuildFilled(UiMesh& mesh, const UiRect& area, Color color) const {
    const UiRect uv = m_sprite ? m_sprite->uvRect() : UiRect{0.0f, 0.0f, 1.0f, 1.0f};
    if (m_fillAmount <= 0.0f) {
        return;
    }
    if (m_fillMethod == FillMethod::Radial360) {
        BuildRadial(mesh, area, uv, color);
        return;
    }
    // Crops instead of squashing, by cutting the rectangle and its texture coordinates by the same
    // fraction. At 0.25 from the right, a width of 200 leaves 50, starting 150 in, and shows the
    // last quarter of the sprite.
    UiRect part = area;
    UiRect partUv = uv;
    if (m_fillMethod == FillMethod::Horizontal) {
        part.width *= m_fillAmount;
        partUv.width *= m_fillAmount;
        if (m_fillOrigin == 1) {
            part.x = area.x + area.width - part.width;
            partUv.x = uv.x + uv.width - partUv.width;
        }
    } else {
        part.height *= m_fillAmount;
        partUv.height *= m_fillAmount;
        if (m_fillOrigin == 1) {
            part.y = area.y + area.height - part.height;
            partUv.y = uv.y + uv.height - partUv.height;
        }
    }
    mesh.AddRect(part, partUv, color);
}

void Image::BuildRadial(UiMesh& mesh, const UiRect& area, const UiRect& uv, Color color) const {
    // A fan from the centre: the swept edge, plus every corner it passes.
    static constexpr float kOriginAngle[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    // Angles run counter-clockwise from the positive x axis with y up, so a clockwise sweep is
    // negative. SetFillOrigin keeps the index within 0..3.
    const float start = kOriginAngle[m_fillOrigin];
    const float sweep = 2.0f * kPi * m_fillAmount * (m_fillClockwise ? -1.0f : 1.0f);
    const Vec2 half = area.size() * 0.5f;
    const Vec2 centre = area.center();
    std::vector<float> angles{start};
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    std::vector<float> passed;
    for (float corner : cornerAngles) {
        // Distance from start to the corner along the sweep's direction.
        float along = (corner - start) * (m_fillClockwise ? -1.0f : 1.0f);
        // Wraps the distance into 0..2 pi; adding 4 pi first keeps fmod's input positive. On a
        // square filled clockwise from the bottom, the lower left corner comes out at pi/4 and the
        // upper right at 5 pi/4. A fill of 0.25 sweeps pi/2 and so passes only the first.
        along = std::fmod(along + 4.0f * kPi, 2.0f * kPi);
        if (along > 0.0f && along < std::abs(sweep)) {
            passed.push_back(along);
        }
    }
    // The corners are listed counter-clockwise from the upper right, but the fan needs them in the
    // order the sweep meets them.
    std::sort(passed.begin(), passed.end());
    for (float along : passed) {
        angles.push_back(start + along * (m_fillClockwise ? -1.0f : 1.0f));
    }
    angles.push_back(start + sweep);
    auto vertexAt = [&](Vec2 local) {
        const Vec2 t = (local - area.min()) / area.size();
        return SpriteVertex{local, Lerp(uv.min(), uv.max(), t), color};
    };
    const SpriteVertex middle = vertexAt(centre);
    // Each pair of neighbouring angles makes one triangle. Without the corner angles, a triangle's
    // outer side would cut straight across the corner. A full fill has six angles, the last
    // pointing the same way as the first, and so five triangles.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const SpriteVertex a = vertexAt(centre + RayToEdge(half, angles[i]));
        const SpriteVertex b = vertexAt(centre + RayToEdge(half, angles[i + 1]));
        mesh.AddTriangle(middle, a, b);
    }
}

} // namespace engine
