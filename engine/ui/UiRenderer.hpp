#pragma once

#include "engine/render/SpriteVertex.hpp"
#include "engine/ui/UiMesh.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GuiBehaviour;
class Renderer;
class Scene;
class Texture2D;

// One texture's run of quads in drawing order.
struct UiBatch {
    std::shared_ptr<Texture2D> texture; // null: plain colour
    std::vector<SpriteVertex> quads;    // screen pixels
};

// Turns every canvas of a scene, then the immediate-mode labels, into
// batches of screen quads: consecutive graphics with the same texture (all
// the untextured panels, every image cut from one atlas) share one draw.
// A graphic drawn fully transparent (alpha 0, its own or its groups') would
// change no pixel and is left out. The batches' lists are kept from frame to
// frame, so building them allocates nothing once they have grown.
class UiRenderer {
  public:
    // The whole interface of the scene, back to front; valid until the next build.
    const std::vector<UiBatch>& BuildBatches(Scene& scene);
    // Builds and draws through the renderer, over what it has drawn so far.
    void Draw(Renderer& renderer, Scene& scene);

  private:
    void Append(const std::shared_ptr<Texture2D>& texture, const std::vector<SpriteVertex>& quads);
    void AppendLabels();

    UiMesh m_mesh;
    std::vector<UiBatch> m_batches;
    // Batches of earlier frames, emptied, whose lists keep their room.
    std::vector<UiBatch> m_spare;
    std::vector<Canvas*> m_canvases;
    std::vector<Graphic*> m_graphics;
    std::vector<GuiBehaviour*> m_overlays;
    // Immediate-mode label textures of the last frame, reused while unchanged.
    using LabelKey = std::tuple<std::string, std::string, int, int>;
    std::map<LabelKey, std::shared_ptr<Texture2D>> m_labels;
};

} // namespace engine
