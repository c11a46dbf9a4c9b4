/*
 * Rasterises a label into pixels and draws them as one quad. Prepare must run before BuildMesh: it
 * sets the scale, compares the inputs with m_key, and when they differ renders the text anew into
 * an atlas slot or, failing that, a texture of its own. BuildMesh then only aligns, snaps and
 * crops that picture, so moving a label needs no new rasterising.
 */
#include "engine/ui/Text.hpp"

#include "engine/assets/Fonts.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxPixelSize = 512;

// Relies on Anchor listing its values row by row, three to a row: MiddleRight is 5, which gives
// column 2 and row 1.
int Column(Text::Anchor a) {
    return static_cast<int>(a) % 3;
}

int Row(Text::Anchor a) {
    return static_cast<int>(a) / 3; // 0 upper, 1 middle, 2 lower
}

} // namespace

void Text::SetFontSize(int size) {
    m_fontSize = std::max(1, size);
}

void Text::Prepare(float canvasScale) {
    // Kept above zero because renderedSize and the pixel snapping divide by it.
    m_scale = canvasScale > 0.0f ? canvasScale : 1.0f;
    const UiRect area = rectTransform().rect();
    int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(m_fontSize) * m_scale)));
    if (pixelSize > kMaxPixelSize) {
        // Glyphs this big would make textures past what phones can upload.
        if (m_key.pixelSize != kMaxPixelSize) {
            // Once the capped size is in m_key this stays quiet, so a label that remains too big
            // does not warn every frame.
            Log::Warning("Text '{}': {} pixels is too big a font; drawing at {}", gameObject().name(),
                         pixelSize, kMaxPixelSize);
        }
        pixelSize = kMaxPixelSize;
    }
    // 0 stands for no wrapping, so a wrapping label in a very narrow area is given at least 1
    // pixel.
    const int wrap = m_horizontal == HorizontalOverflow::Wrap
                         ? std::max(1, static_cast<int>(std::floor(area.width * m_scale)))
                         : 0;
    // The column number is cast directly, so TextAlign has to keep the same order as the columns.
    const auto align = static_cast<TextAlign>(Column(m_alignment));
    // Compared in place: this runs for every label every frame, and a key
    // built to compare would copy the text each time.
    const bool unchanged = m_key.text == m_text && m_key.font == m_font && m_key.pixelSize == pixelSize &&
                           m_key.style == m_style && m_key.wrap == wrap && m_key.align == align;
    // Matching inputs are not enough: text that produced no pixels is tried again on the next
    // call, while empty text has none to wait for.
    if (unchanged && (m_slot || m_texture || m_text.empty())) {
        return;
    }
    m_key = {m_text, m_font, pixelSize, m_style, wrap, align};
    ++m_rasterizations;
    FontLibrary& fonts = FontLibrary::Instance();
    m_texture =
        fonts.Rasterize(m_key.text, m_key.font, m_key.pixelSize, m_key.style, m_key.wrap, m_key.align);
    m_slot.reset(); // frees the old text's place before the new one takes one
    m_pixels = Vec2{0.0f};
    if (m_texture) {
        m_pixels = {static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())};
        m_slot = LabelAtlas::Instance().Store(*m_texture);
        if (m_slot) {
            // The atlas slot now serves as the source, so a label holds either a slot or its own
            // texture, not both.
            m_texture.reset();
        }
    }
    if (m_slot || m_texture) {
        if (const auto missing = fonts.Missing(m_key.font, m_key.text); !missing.empty()) {
            Log::Warning("Text '{}': font '{}' lacks {} of \"{}\"; they show as boxes", gameObject().name(),
                         m_key.font.empty() ? fonts.defaultFont() : m_key.font, DescribeCodePoints(missing),
                         m_key.text);
        }
    }
}

// Pixels back to canvas units: 150 pixels at scale 1.5 are 100 units.
Vec2 Text::renderedSize() const {
    return m_pixels / m_scale;
}

std::shared_ptr<Texture2D> Text::mainTexture() const {
    return m_slot ? m_slot->page : m_texture;
}

void Text::BuildMesh(UiMesh& mesh) const {
    if (!m_slot && !m_texture) {
        return;
    }
    const UiRect area = rectTransform().rect();
    const Vec2 size = renderedSize();
    UiRect placed{0.0f, 0.0f, size.x, size.y};
    const int column = Column(m_alignment);
    placed.x = column == 0 ? area.x : column == 1 ? area.center().x - size.x * 0.5f : area.max().x - size.x;
    const int row = Row(m_alignment);
    placed.y = row == 0 ? area.max().y - size.y : row == 1 ? area.center().y - size.y * 0.5f : area.y;
    // Whole pixels keep the glyphs sharp.
    placed.x = std::round(placed.x * m_scale) / m_scale;
    // At scale 1.5, a y of 10.5 is pixel 15.75, which rounds to 16 and comes back as about 10.67.
    placed.y = std::round(placed.y * m_scale) / m_scale;
    const UiRect whole = m_slot ? m_slot->uvRect() : UiRect{0.0f, 0.0f, 1.0f, 1.0f};
    UiRect uv = whole;
    if (m_vertical == VerticalOverflow::Truncate && size.y > area.height) {
        // Keep the lines that fit, counted from the aligned edge.
        const float keep = std::max(0.0f, area.height) / size.y;
        // Text 100 high in an area 60 high keeps 0.6 of the picture. V grows upwards, so upper
        // alignment starts at 0.4 of it, middle at 0.2 to cut both ends equally, and lower at 0.
        // The offsets scale with `whole`, which keeps them inside the label's own part of an atlas
        // page.
        uv.height = whole.height * keep;
        if (row == 0) {
            uv.y = whole.y + whole.height * (1.0f - keep);
            placed.y = area.max().y - area.height;
        } else if (row == 1) {
            uv.y = whole.y + whole.height * (1.0f - keep) * 0.5f;
            placed.y = area.y;
        } else {
            placed.y = area.y;
        }
        // The quad shrinks by the same share as its coordinates, so the glyphs are cropped and not
        // squashed.
        placed.height = area.height;
    }
    mesh.AddRect(placed, uv, DrawColor());
}

} // namespace engine
