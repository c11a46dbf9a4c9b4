/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and keeps that
 * position in step with the Transform. Sizes are worked out on demand by climbing through the
 * parents, while positions are written by a sync, parents before children. The last written
 * position and its reference point are remembered, so a later difference in the Transform is read
 * as an outside move and becomes the new anchored position.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace engine {

RectTransform& RectOf(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    // Only the direct parent counts: a plain object in between ends the chain, and the element is
    // then laid out in an empty rectangle, its size being the size delta alone.
    return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

UiRect RectTransform::ParentRectOrEmpty() const {
    const RectTransform* parent = parentRect();
    return parent != nullptr ? parent->rect() : UiRect{};
}

UiRect RectTransform::AnchorRectIn(const UiRect& outer) const {
    const Vec2 lo = outer.min() + m_anchorMin * outer.size();
    const Vec2 hi = outer.min() + m_anchorMax * outer.size();
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiRect RectTransform::RectIn(const UiRect& parent) const {
    // With anchors 0 and 1, a parent 200 wide and a size delta of -20, the width is 180; a pivot
    // of 0.5 then puts the left edge at -90.
    const Vec2 size = AnchorRectIn(parent).size() + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
    return RectIn(ParentRectOrEmpty());
}

void RectTransform::Sync() const {
    SyncIn(ParentRectOrEmpty());
}

void RectTransform::SyncIn(const UiRect& parent) const {
    const Vec3 local = transform().localPosition();
    if (Vec2(local) != m_writtenLocal) {
        // Moved through the Transform (a tween, a game script): keep that place.
        m_anchoredPosition = Vec2(local) - m_writtenReference;
    }
    const UiRect anchors = AnchorRectIn(parent);
    const Vec2 reference = anchors.min() + anchors.size() * m_pivot;
    const Vec2 wanted = reference + m_anchoredPosition;
    if (wanted != Vec2(local)) {
        transform().SetLocalPosition({wanted, local.z});
    }
    // Stored even when the Transform was already in place, since the reference may have changed
    // while the sum did not.
    m_writtenLocal = wanted;
    m_writtenReference = reference;
}

void RectTransform::SyncHierarchy() const {
    if (const RectTransform* parent = parentRect()) {
        parent->SyncHierarchy();
    }
    Sync();
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 local = transform().localPosition();
    if (Vec2(local) != m_writtenLocal) {
        return Vec2(local) - m_writtenReference;
    }
    return m_anchoredPosition;
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    SetAnchors(m_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Takes in a pending outside move while the old reference still holds, then marks the current
    // place as seen. Otherwise Sync would measure that move again. The anchored position is kept,
    // so the element itself may shift.
    m_anchoredPosition = anchoredPosition();
    m_writtenLocal = Vec2(transform().localPosition());
    m_anchorMin = min;
    m_anchorMax = max;
    Sync();
}

void RectTransform::SetPivot(Vec2 pivot) {
    m_anchoredPosition = anchoredPosition();
    m_writtenLocal = Vec2(transform().localPosition());
    m_pivot = pivot;
    Sync();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    // No sync is needed here: the element's own position depends on the parent's size and the
    // pivot, not on its own size. Children anchored to it follow at their next sync.
    m_sizeDelta = size;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    m_anchoredPosition = position;
    // Without this, a pending outside move would make Sync replace the position just set.
    m_writtenLocal = Vec2(transform().localPosition());
    Sync();
}

void RectTransform::Stretch(Vec4 insets) {
    SetAnchors(Vec2{0.0f}, Vec2{1.0f});
    SetPivot(Vec2{0.5f});
    // Insets of 10 left and 30 right in a parent 200 wide give a width of 160 and an offset of -10
    // from the centre, so the element spans 10 to 170.
    m_sizeDelta = {-(insets.x + insets.z), -(insets.y + insets.w)};
    SetAnchoredPosition({(insets.x - insets.z) * 0.5f, (insets.y - insets.w) * 0.5f});
}

void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    m_sizeDelta = size;
    SetAnchoredPosition(position);
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    SyncHierarchy();
    const UiRect r = rect();
    const Mat4& toWorld = transform().localToWorldMatrix();
    const Vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::array<Vec2, 4> corners{};
    for (int i = 0; i < 4; ++i) {
        corners[static_cast<std::size_t>(i)] = Vec2(toWorld * Vec4(local[i], 0.0f, 1.0f));
    }
    return corners;
}

UiRect RectTransform::ScreenRect() const {
    const auto corners = WorldCorners();
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    SyncHierarchy();
    return Vec2(transform().worldToLocalMatrix() * Vec4(screen, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    const Vec3 scale = transform().lossyScale();
    // Tested first because a zero scale leaves the matrix without an inverse for ScreenToLocal.
    // Syncing changes positions only, so the scale can be read before it.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false; // collapsed to nothing: cannot be hit
    }
    return rect().Contains(ScreenToLocal(screen));
}

} // namespace engine
