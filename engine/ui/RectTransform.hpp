#pragma once

#include "engine/core/Component.hpp"
#include "engine/ui/UiRect.hpp"

#include <array>

namespace engine {

// The placement of a user-interface element inside its parent's rectangle.
// Anchors (fractions of the parent rectangle) and the size delta give the
// element's size; the pivot is the point of the element that sits at the
// anchor reference plus the anchored position. Scale and rotation are those
// of the object's Transform, applied about the pivot.
//
// The Transform's local position is kept equal to the anchor reference plus
// the anchored position, so a tween that moves the Transform moves the
// element, and a parent that changes size keeps the element anchored.
class RectTransform : public Component {
  public:
    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    Vec2 anchoredPosition() const;

    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 size);
    void SetAnchoredPosition(Vec2 position);
    // Stretches over the whole parent, with insets (left, bottom, right, top).
    void Stretch(Vec4 insets = Vec4{0.0f});
    // Anchors at one point of the parent with a fixed size.
    void Place(Vec2 anchor, Vec2 size, Vec2 position = Vec2{0.0f}, Vec2 pivot = Vec2{0.5f});

    // The element's rectangle in its own local space (the pivot at the origin).
    UiRect rect() const;
    // The four corners in screen pixels (bottom left, top left, top right,
    // bottom right), rotation and scale included.
    std::array<Vec2, 4> WorldCorners() const;
    // The axis-aligned screen rectangle around the corners.
    UiRect ScreenRect() const;
    // Whether a screen point falls inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;
    // A screen point in this element's local space.
    Vec2 ScreenToLocal(Vec2 screen) const;

    // The parent's RectTransform, or null at the top of the interface.
    RectTransform* parentRect() const;
    // Writes the Transform's local position from the layout; picks up a
    // position that someone else wrote to the Transform first. Runs for the
    // parents first, so world queries see a settled hierarchy.
    void SyncHierarchy() const;
    // The same for this element alone, its parent taken as settled (the
    // canvas walks its tree top-down with it).
    void Sync() const;
    // Sync, given the parent's rect() (an empty one at the top): the canvas's
    // walk hands each element its parent's rectangle rather than have it
    // climb to the root again for every element.
    void SyncIn(const UiRect& parent) const;
    // rect() given the parent's rect().
    UiRect RectIn(const UiRect& parent) const;

  private:
    UiRect AnchorRectIn(const UiRect& parent) const;
    // The rect() of the parent, an empty one at the top of the interface.
    UiRect ParentRectOrEmpty() const;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_sizeDelta{100.0f};
    mutable Vec2 m_anchoredPosition{0.0f};
    // What the last sync wrote, to notice outside writes to the Transform.
    mutable Vec2 m_writtenLocal{0.0f};
    mutable Vec2 m_writtenReference{0.0f};
};

// The RectTransform of an object, added when it has none.
RectTransform& RectOf(GameObject& object);

} // namespace engine
