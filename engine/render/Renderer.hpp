#pragma once

#include "engine/render/Material.hpp"
#include "engine/render/SpriteVertex.hpp"

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Scene;
class Camera;
class BackgroundRenderer;
class GlTextures;

// What the last frame cost, from BeginFrame to EndFrame.
struct FrameStats {
    int drawCalls = 0;
    std::size_t textureUploads = 0;
    std::size_t uploadedBytes = 0;
    int particles = 0;
};

// Draws a scene with OpenGL (GLES 3.0 or GL 3.3 core) into the current
// context: for each enabled camera by depth, the background, the opaque mesh
// renderers, the transparent ones back to front, then the particles. Screen
// sprites (the user interface) go on top through DrawSprites. At most one
// frame is left for the GPU to finish while the next is built (EndFrame
// waits for the one before), so a frame's wait is what it really costs.
class Renderer {
  public:
    // Needs a current GL context; null, with a log line, when the shaders
    // cannot be built.
    static std::unique_ptr<Renderer> Create();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Starts a frame at the screen's size (Screen::width/height).
    void BeginFrame();
    void RenderScene(Scene& scene);
    // Into the camera's target texture when it has one, else the screen.
    void RenderCamera(Scene& scene, const Camera& camera);
    // Quads of four corners each, in screen pixels, with one texture (white
    // when null), alpha-blended over what is drawn.
    void DrawSprites(const std::shared_ptr<Texture2D>& texture, std::span<const SpriteVertex> quads);
    // Frees GPU copies of textures and meshes that nobody holds any more.
    void EndFrame();

    const FrameStats& stats() const { return m_stats; }
    // The frame drawn so far, RGBA8 rows bottom-up, at the screen's size.
    std::vector<Color32> ReadPixels() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // Draws one camera into an offscreen target of width x height (the
    // screen is untouched) and reads it back, RGBA8 rows bottom-up; empty
    // when the target cannot be made.
    std::vector<Color32> RenderCameraToPixels(const Camera& camera, int width, int height);
    // The most recently created renderer still alive, or null (headless).
    static Renderer* Current();

    // Sends a texture's pending rectangle now (the benchmark's hook).
    std::size_t UploadTexture(const std::shared_ptr<Texture2D>& texture);
    // "OpenGL ES 3.0 Mesa ..." for the log.
    static std::string ContextDescription();

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    // One camera into whatever framebuffer is bound.
    void DrawCamera(Scene& scene, const Camera& camera);
    // The black clear of the whole screen, unless a camera already cleared it this frame.
    void ClearScreenIfUncleared();
    void KeepOneFrameInFlight();
    void DrawBackdrop(const BackgroundRenderer& background, int width, int height);

    std::unique_ptr<Impl> m_impl;
    FrameStats m_stats;
    std::size_t m_uploadsBefore = 0;
    std::size_t m_bytesBefore = 0;
};

} // namespace engine
