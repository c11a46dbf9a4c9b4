#pragma once

#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LabelAtlas.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A label: UTF-8 text shaped by SDL_ttf (HarfBuzz) in one font, placed in its
// rectangle by one of nine alignments. It is rasterised at the real pixel
// size of the canvas and only again when something that shows changes, so an
// unchanged label costs one quad per frame.
class Text : public Graphic {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& font() const { return m_font; }
    void SetFont(std::string path) { m_font = std::move(path); }
    int fontSize() const { return m_fontSize; }
    // Sizes below 1 are raised to 1.
    void SetFontSize(int size);
    FontStyle fontStyle() const { return m_style; }
    void SetFontStyle(FontStyle style) { m_style = style; }
    Anchor alignment() const { return m_alignment; }
    void SetAlignment(Anchor alignment) { m_alignment = alignment; }
    void SetHorizontalOverflow(HorizontalOverflow overflow) { m_horizontal = overflow; }
    void SetVerticalOverflow(VerticalOverflow overflow) { m_vertical = overflow; }

    // Labels are not hit by the pointer unless asked: they sit on buttons.
    Text() { SetRaycastTarget(false); }

    void Prepare(float canvasScale) override;
    void BuildMesh(UiMesh& mesh) const override;
    std::shared_ptr<Texture2D> mainTexture() const override;

    // The rasterised text in canvas units (zero before the first Prepare).
    Vec2 renderedSize() const;
    // How many times this label was rasterised: a cache check for tests and tools.
    std::uint64_t rasterizations() const { return m_rasterizations; }

  private:
    struct Key {
        std::string text;
        std::string font;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        int wrap = 0;
        TextAlign align = TextAlign::Left;
    };

    std::string m_text;
    std::string m_font;
    int m_fontSize = 40;
    FontStyle m_style = FontStyle::Normal;
    Anchor m_alignment = Anchor::UpperLeft;
    HorizontalOverflow m_horizontal = HorizontalOverflow::Wrap;
    VerticalOverflow m_vertical = VerticalOverflow::Truncate;

    Key m_key;
    float m_scale = 1.0f;
    // The pixels: a slot of the shared label pages, or the label's own
    // texture when they do not fit there.
    std::shared_ptr<const LabelAtlas::Slot> m_slot;
    std::shared_ptr<Texture2D> m_texture;
    Vec2 m_pixels{0.0f};
    std::uint64_t m_rasterizations = 0;
};

} // namespace engine
