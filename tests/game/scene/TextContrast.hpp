#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/scene/DrawnScreen.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace spritz {

// How a label reads against what is drawn behind it: the contrast ratio
// (1 to 21) between its glyphs and the same pixels drawn without it, taken
// where the glyphs cover the pixel fully; the median over those pixels.
struct TextContrast {
    const engine::Text* label = nullptr;
    float ratio = 21.0f;
    int solidPixels = 0;
};

inline float RelativeLuminance(engine::Color32 pixel) {
    const auto linear = [](std::uint8_t channel) {
        const float c = static_cast<float>(channel) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(pixel.r) + 0.7152f * linear(pixel.g) + 0.0722f * linear(pixel.b);
}

inline float ContrastRatio(engine::Color32 a, engine::Color32 b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Draws the scene four times: as it is, without the labels, and with the
// labels in white and in black (which tells a glyph's pixels from its
// margins whatever its colour); the labels get their colours back.
inline std::vector<TextContrast> MeasureTextContrast(DrawnScreen& drawn, engine::Scene& scene,
                                                     const std::vector<engine::Text*>& labels) {
    std::vector<engine::Color> colours;
    for (const engine::Text* label : labels) {
        colours.push_back(label->color());
    }
    const auto paint = [&](auto colourOf) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i]->SetColor(colourOf(colours[i]));
        }
        return drawn.Draw(scene);
    };
    const std::vector<engine::Color32> normal = drawn.Draw(scene);
    const std::vector<engine::Color32> without = paint([](engine::Color c) {
        return engine::Color{c.r, c.g, c.b, 0.0f};
    });
    const std::vector<engine::Color32> white = paint([](engine::Color c) {
        return engine::Color{1.0f, 1.0f, 1.0f, c.a};
    });
    const std::vector<engine::Color32> black = paint([](engine::Color c) {
        return engine::Color{0.0f, 0.0f, 0.0f, c.a};
    });
    paint([](engine::Color c) { return c; });

    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    std::vector<TextContrast> measured;
    for (const engine::Text* label : labels) {
        const engine::UiRect area = label->rectTransform().ScreenRect();
        const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, width);
        const int x1 = std::clamp(static_cast<int>(std::ceil(area.max().x)), 0, width);
        const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, height);
        const int y1 = std::clamp(static_cast<int>(std::ceil(area.max().y)), 0, height);
        std::vector<float> ratios;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x);
                const int cover =
                    (white[i].r - black[i].r) + (white[i].g - black[i].g) + (white[i].b - black[i].b);
                if (cover >= 3 * 230) {
                    ratios.push_back(ContrastRatio(normal[i], without[i]));
                }
            }
        }
        TextContrast result{label, 21.0f, static_cast<int>(ratios.size())};
        if (!ratios.empty()) {
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2),
                             ratios.end());
            result.ratio = ratios[ratios.size() / 2];
        }
        measured.push_back(result);
    }
    return measured;
}

} // namespace spritz
