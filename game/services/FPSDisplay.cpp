#include "game/services/FPSDisplay.hpp"

#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/Screen.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace spritz {

std::string FPSDisplay::Text(float smoothedSeconds) {
    const float milliseconds = smoothedSeconds * 1000.0f;
    // Before the first frame is measured the rate is infinite, and says so.
    const float framesPerSecond =
        smoothedSeconds > 0.0f ? 1.0f / smoothedSeconds : std::numeric_limits<float>::infinity();
    return fmt::format("{:.1f} ms ({:.0f} fps)", milliseconds, framesPerSecond);
}

namespace {

float UnitsToPixels(int screenWidth, int screenHeight) {
    return static_cast<float>(std::max(1, std::min(screenWidth, screenHeight))) / 1080.0f;
}

} // namespace

int FPSDisplay::FontSize(int screenWidth, int screenHeight) {
    return std::max(4, static_cast<int>(std::lround(kFontUnits * UnitsToPixels(screenWidth, screenHeight))));
}

engine::UiRect FPSDisplay::LabelRect(int screenWidth, int screenHeight) {
    const int size = FontSize(screenWidth, screenHeight);
    // Inset by half a letter: at the very edge the first digit's left side is cut off.
    const int inset = size / 2;
    const auto foot =
        static_cast<float>(screenHeight) - kBottomUnits * UnitsToPixels(screenWidth, screenHeight);
    return {static_cast<float>(inset), std::round(foot) - static_cast<float>(size),
            static_cast<float>(screenWidth - 2 * inset), static_cast<float>(size)};
}

void FPSDisplay::Update() {
    deltaTime += (engine::LastFrameWork() - deltaTime) * kSmoothing;
}

int FPSDisplay::ShadowOffset(int fontSize) {
    return std::max(1, fontSize / 16);
}

void FPSDisplay::OnGui() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    engine::GuiStyle style;
    style.fontSize = FontSize(width, height);
    style.fontStyle = engine::FontStyle::Bold;
    style.alignment = engine::Text::Anchor::UpperLeft;
    style.font = std::string(kFont);
    const std::string text = Text(deltaTime);
    const engine::UiRect rect = LabelRect(width, height);

    // The game's sky is palest at the bottom, where the white line sits: a
    // soft shadow under it keeps it readable there.
    const auto offset = static_cast<float>(ShadowOffset(style.fontSize));
    style.color = kShadow;
    engine::Gui::Label({rect.x + offset, rect.y + offset, rect.width, rect.height}, text, style);
    style.color = engine::Color::White();
    engine::Gui::Label(rect, text, style);
}

} // namespace spritz
