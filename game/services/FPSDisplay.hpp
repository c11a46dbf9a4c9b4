#pragma once

#include "content/Catalog.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/UiRect.hpp"

#include <string>
#include <string_view>

namespace spritz {

// The developer's frame-time overlay: a bold white line (over a soft shadow)
// at the bottom left of the screen, under the tutorial's hint, with the
// smoothed work time of a frame and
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
    // Sizes in the units of a screen whose short side is 1080 pixels: the
    // canvas's own units on a phone held upright, and on a wide screen the
    // size a phone of that height shows (the canvas, fitted to the height
    // there, would make the line too small to read).
    static constexpr float kFontUnits = 38.0f;
    static constexpr float kBottomUnits = 24.0f; // from the bottom edge to the line's foot

    // "16.7 ms (60 fps)"; the fps figure of a zero frame time is infinite.
    static std::string Text(float smoothedSeconds);
    // The label's font size and its rectangle from the top left of a screen.
    static int FontSize(int screenWidth, int screenHeight);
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
