#pragma once

#include "content/Catalog.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/UiRect.hpp"

#include <string>
#include <string_view>

namespace spritz {

// The developer's frame-time overlay: a bold white line (over a soft shadow)
// near the bottom of the screen with the smoothed work time of a frame and
// the frame rate that work allows. It reads the work, not the time between
// frames: a game held to 60 frames a second would otherwise always read
// 16.7 ms, whatever its frames cost.
class FPSDisplay : public engine::GuiBehaviour {
  public:
    // Smoothed work time of a frame in seconds.
    float deltaTime = 0.0f;

    // Each frame moves the smoothed time this share of the way to the last
    // frame's work.
    static constexpr float kSmoothing = 0.1f;
    static constexpr int kBottomMargin = 200; // pixels from the bottom edge to the label's top

    // "16.7 ms (60 fps)"; the fps figure of a zero frame time is infinite.
    static std::string Text(float smoothedSeconds);
    // The label's font size and its rectangle from the top left of a screen.
    static int FontSize(int screenHeight);
    static engine::UiRect LabelRect(int screenWidth, int screenHeight);
    // Pixels right and down of the label its shadow is drawn at.
    static int ShadowOffset(int fontSize);
    static constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
    // Digits and Latin letters only, in every language: the English font.
    static constexpr std::string_view kFont = content::kLanguages[0].font;

    void OnGui() override;

  protected:
    void Update() override;
};

} // namespace spritz
