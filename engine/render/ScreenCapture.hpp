#pragma once

#include <filesystem>

namespace engine {

class Camera;

// Developer captures: a camera drawn at a chosen size into a PNG file,
// independent of the window's size. Needs a live renderer; headless it
// logs and returns false.
class ScreenCapture {
  public:
    static bool CaptureCamera(const Camera& camera, int width, int height, const std::filesystem::path& file);
};

} // namespace engine
