/*
 * Fits a canvas's root rectangle to the screen, settles the placement of everything below it and
 * lists its graphics for drawing. Refresh reads the screen size and scale factor, writes the
 * root's RectTransform and Transform, then walks down the tree handing each parent's rectangle to
 * its children. The draw lists come from a second walk that skips inactive objects and stops at
 * nested canvases. The screen size source is shared by all canvases, so a new one shows in the
 * layout at the next Refresh.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine {

namespace {

// Built on first use, so a source can be set whatever the order in which other statics start.
// Empty means that the platform's Screen is read.
Canvas::ScreenSizeSource& Source() {
    static Canvas::ScreenSizeSource source;
    return source;
}

// Parents first, so each element anchors to a settled parent; each hands its
// rectangle down (`parent`, the rect() of the object's parent) rather than
// have every element climb to the root again for it.
void SyncTree(const GameObject& object, const UiRect& parent) {
    const RectTransform* own = nullptr;
    object.ForEachComponent<RectTransform>([&](const RectTransform* rt) {
        rt->SyncIn(parent);
        // With several RectTransforms on one object, each is synced but the first gives the
        // rectangle for the children.
        own = own != nullptr ? own : rt;
    });
    // An object without a RectTransform hands a default rectangle down, not its parent's.
    const UiRect rect = own != nullptr ? own->RectIn(parent) : UiRect{};
    for (const Transform* child : object.transform().children()) {
        SyncTree(child->gameObject(), rect);
    }
}

void Collect(const GameObject& object, std::vector<Graphic*>& out, bool isRoot) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // The root is exempt because it carries the Canvas that started the walk and would otherwise
    // stop at itself.
    if (!isRoot && object.GetComponent<Canvas>() != nullptr) {
        return; // a nested canvas draws itself
    }
    object.ForEachComponent<Graphic>([&out](Graphic* g) {
        if (g->isActiveAndEnabled()) {
            out.push_back(g);
        }
    });
    // Children follow their parent's graphics in the list, so they draw over them, and later
    // siblings over earlier ones.
    for (const Transform* child : object.transform().children()) {
        Collect(child->gameObject(), out, false);
    }
}

} // namespace

void Canvas::SetScreenSizeSource(ScreenSizeSource source) {
    Source() = std::move(source);
}

Vec2 Canvas::ScreenSize() {
    if (const auto& source = Source()) {
        return source();
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::Awake() {
    Refresh();
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    const float factor = scaler != nullptr ? scaler->ScaleFactor(ScreenSize()) : 1.0f;
    // Zero, negative and NaN factors all fail the comparison and become 1, since size() and
    // Refresh divide by the result.
    return factor > 0.0f ? factor : 1.0f;
}

Vec2 Canvas::size() const {
    return ScreenSize() / scaleFactor();
}

void Canvas::Refresh() {
    const Vec2 screen = ScreenSize();
    const float factor = scaleFactor();
    RectTransform& rt = RectOf(gameObject());
    // Only real changes are written: each write makes every element below
    // recompute its placement, and this runs for every raycast and frame.
    if (rt.anchorMin() != Vec2{0.5f} || rt.anchorMax() != Vec2{0.5f}) {
        rt.SetAnchors(Vec2{0.5f}, Vec2{0.5f});
    }
    if (rt.pivot() != Vec2{0.5f}) {
        rt.SetPivot(Vec2{0.5f});
    }
    // In canvas units: a 540x960 screen at factor 0.5 gives 1080x1920, and the local scale set
    // below brings that back to 540x960 pixels.
    rt.SetSizeDelta(screen / factor);
    // In pixels, unlike the size: with the pivot in the middle, the centre at (270, 480) of a
    // 540x960 screen puts the bottom-left corner at the origin.
    if (rt.anchoredPosition() != screen * 0.5f) {
        rt.SetAnchoredPosition(screen * 0.5f);
    }
    if (transform().localScale() != Vec3{factor, factor, 1.0f}) {
        transform().SetLocalScale({factor, factor, 1.0f});
    }
    if (transform().localRotation() != kIdentity) {
        transform().SetLocalRotation(kIdentity);
    }
    // Read only after the writes above, so the children anchor to the fitted root.
    const UiRect rect = rt.rect();
    for (const Transform* child : transform().children()) {
        SyncTree(child->gameObject(), rect);
    }
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    GraphicsInDrawOrder(out);
    return out;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    Collect(gameObject(), out, true);
}

Vec2 Canvas::ScreenToCanvasCentre(Vec2 screen) const {
    const Vec2 screenSize = ScreenSize();
    const Vec2 canvas = size();
    // On a 540x960 screen with a 1080x1920 canvas, the pixel (270, 480) is half of each side,
    // which gives (540, 960) - (540, 960) = (0, 0).
    return screen / screenSize * canvas - canvas * 0.5f;
}

Vec2 Canvas::CanvasTopRightToScreen(Vec2 point) const {
    const Vec2 canvas = size();
    // Points inside the canvas are negative or zero here: on the same screen (-108, -192) becomes
    // (972, 1728) / (1080, 1920) = 0.9 of each side, the pixel (486, 864).
    return (point + canvas) / canvas * ScreenSize();
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::InDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    InDrawOrder(scene, canvases);
    return canvases;
}

void Canvas::InDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
    scene.CollectObjectsOfType(out);
    // A stable sort keeps canvases of equal order in the sequence the scene listed them, so ties
    // don't swap between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

} // namespace engine
