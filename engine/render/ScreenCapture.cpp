/*
 * Turns one camera's view into a PNG file by having the current renderer draw it offscreen and
 * handing the pixels it reads back to the PNG writer.
 */
#include "engine/render/ScreenCapture.hpp"

#include "engine/assets/Png.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

bool ScreenCapture::CaptureCamera(const Camera& camera, int width, int height,
                                  const std::filesystem::path& file) {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr) {
        Log::Warning("No renderer (headless run): capture {} skipped", file.string());
        return false;
    }
    const std::vector<Color32> pixels = renderer->RenderCameraToPixels(camera, width, height);
    // Stops before WritePng, so a failed draw leaves the file untouched.
    if (pixels.empty()) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
    return WritePng(file, width, height, {bytes, pixels.size() * sizeof(Color32)});
}

} // namespace engine
