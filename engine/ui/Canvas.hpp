#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

#include <functional>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;

// The root of a user-interface tree, drawn over the 3D scene. Its rectangle
// covers the screen in canvas units (screen pixels over the scaler's factor,
// when a CanvasScaler sits on the same object); its Transform maps canvas
// units to screen pixels, origin at the bottom left. Children draw in
// hierarchy order, later siblings on top; canvases by sorting order.
class Canvas : public Component {
  public:
    using ScreenSizeSource = std::function<Vec2()>;

    // Where every canvas reads the screen size (tests set a fixed size). Without a source it is the
    // platform's Screen.
    static void SetScreenSizeSource(ScreenSizeSource source);
    static Vec2 ScreenSize();

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 size() const;

    // Fits the root to the current screen and settles every element's
    // placement. The renderer and the event system call it before they read
    // the layout.
    void Refresh();
    // Every graphic that draws, in drawing order (back to front).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // The same into a list the caller keeps from frame to frame.
    void GraphicsInDrawOrder(std::vector<Graphic*>& out) const;

    // Screen pixels to a point relative to the canvas centre, in canvas units,
    // and back from a point relative to the top-right corner.
    Vec2 ScreenToCanvasCentre(Vec2 screen) const;
    Vec2 CanvasTopRightToScreen(Vec2 point) const;

    // The canvas an element belongs to (the nearest one up the hierarchy).
    static Canvas* Of(const GameObject& object);
    // Every active canvas of the scene, lowest sorting order first.
    static std::vector<Canvas*> InDrawOrder(const Scene& scene);
    static void InDrawOrder(const Scene& scene, std::vector<Canvas*>& out);

  protected:
    void Awake() override;

  private:
    int m_sortingOrder = 0;
};

} // namespace engine
