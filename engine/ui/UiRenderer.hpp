#pragma once

#include "engine/render/SpriteVertex.hpp"
#include "engine/ui/UiMesh.hpp"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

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
class UiRenderer {
  public:
    // The whole interface of the scene, back to front.
    std::vector<UiBatch> BuildBatches(Scene& scene);
    // Builds and draws through the renderer, over what it has drawn so far.
    void Draw(Renderer& renderer, Scene& scene);

  private:
    void AppendLabels(std::vector<UiBatch>& batches);

    UiMesh m_mesh;
    // Immediate-mode label textures of the last frame, reused while unchanged.
    using LabelKey = std::tuple<std::string, std::string, int, int>;
    std::map<LabelKey, std::shared_ptr<Texture2D>> m_labels;
};

} // namespace engine
