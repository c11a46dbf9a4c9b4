/*
 * Rebuilds the interface's quads from scratch on each build. Old batches are emptied into a spare
 * pool, overlays run their OnGui, then each canvas's graphics are meshed, moved to screen space,
 * clipped and appended. Labels go in last, so they lie over every canvas. One scratch mesh serves
 * graphics and labels in turn, so it is cleared before each use.
 */
#include "engine/ui/UiRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Gui.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace engine {

void UiRenderer::Append(const std::shared_ptr<Texture2D>& texture, const std::vector<SpriteVertex>& quads) {
    // A graphic clipped away entirely ends here; opening a batch for it would split a run of equal
    // textures.
    if (quads.empty()) {
        return;
    }
    // Only the last batch is compared, to keep the painting order: textures A, B, A give three
    // batches, as joining the second A to the first would put it beneath B.
    if (m_batches.empty() || m_batches.back().texture != texture) {
        if (m_spare.empty()) {
            m_batches.emplace_back();
        } else {
            m_batches.push_back(std::move(m_spare.back()));
            m_spare.pop_back();
        }
        m_batches.back().texture = texture;
    }
    auto& out = m_batches.back().quads;
    out.insert(out.end(), quads.begin(), quads.end());
}

const std::vector<UiBatch>& UiRenderer::BuildBatches(Scene& scene) {
    // Last frame's batches keep their lists' room, not their textures.
    for (UiBatch& batch : m_batches) {
        // Without this, a spare batch would keep its texture alive.
        batch.texture.reset();
        batch.quads.clear();
        m_spare.push_back(std::move(batch));
    }
    m_batches.clear();
    scene.CollectObjectsOfType(m_overlays);
    for (GuiBehaviour* overlay : m_overlays) {
        overlay->OnGui();
    }
    Canvas::InDrawOrder(scene, m_canvases);
    for (Canvas* canvas : m_canvases) {
        canvas->Refresh();
        const float scale = canvas->scaleFactor();
        canvas->GraphicsInDrawOrder(m_graphics);
        for (Graphic* graphic : m_graphics) {
            if (graphic->DrawColor().a <= 0.0f) {
                continue;
            }
            graphic->Prepare(scale);
            m_mesh.Clear();
            graphic->BuildMesh(m_mesh);
            if (m_mesh.vertices.empty()) {
                continue;
            }
            const Mat4& toScreen = graphic->transform().localToWorldMatrix();
            for (SpriteVertex& v : m_mesh.vertices) {
                // The w of 1 lets the matrix's translation apply.
                v.position = Vec2(toScreen * Vec4(v.position, 0.0f, 1.0f));
            }
            // Clipping follows the transform because the mask's area is in screen pixels too. A
            // mask without a RectTransform clips nothing.
            if (const RectMask* mask = RectMask::Over(*graphic)) {
                if (const auto* area = mask->gameObject().GetComponent<RectTransform>()) {
                    RectMask::Clip(m_mesh.vertices, area->ScreenRect());
                }
            }
            Append(graphic->mainTexture(), m_mesh.vertices);
        }
    }
    AppendLabels();
    return m_batches;
}

void UiRenderer::AppendLabels() {
    const Vec2 screen = Canvas::ScreenSize();
    std::map<LabelKey, std::shared_ptr<Texture2D>> used;
    for (const Gui::LabelCommand& label : Gui::TakeCommands()) {
        const GuiStyle& style = label.style;
        // Colour and alignment stay out of the key: they affect only the quad, so a recoloured
        // label reuses its texture.
        LabelKey key{label.text, style.font, style.fontSize, static_cast<int>(style.fontStyle)};
        std::shared_ptr<Texture2D> texture;
        if (auto found = m_labels.find(key); found != m_labels.end()) {
            texture = found->second;
        } else {
            texture = FontLibrary::Instance().Rasterize(label.text, style.font, style.fontSize,
                                                        style.fontStyle, 0, TextAlign::Left);
        }
        // Null results are kept too, so a label that gave no texture is not rasterized again while
        // it stays.
        used[key] = texture;
        if (!texture) {
            continue;
        }
        const Vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        // The rectangle from the top left, in bottom-left screen pixels.
        const UiRect area{label.rect.x, screen.y - label.rect.y - label.rect.height, label.rect.width,
                          label.rect.height};
        // Alignment counts row by row from the top left: 5 gives column 2, row 1, the right edge
        // at middle height.
        const int column = static_cast<int>(style.alignment) % 3;
        const int row = static_cast<int>(style.alignment) / 3;
        const float x = column == 0   ? area.x
                        : column == 1 ? area.center().x - size.x * 0.5f
                                      : area.max().x - size.x;
        const float y = row == 0   ? area.max().y - size.y
                        : row == 1 ? area.center().y - size.y * 0.5f
                                   : area.y;
        m_mesh.Clear();
        // Whole pixels keep the text sharp: a 15-pixel label centred in 100 from x 0 moves from
        // 42.5 to 43.
        m_mesh.AddRect({std::round(x), std::round(y), size.x, size.y}, {0, 0, 1, 1}, style.color);
        Append(texture, m_mesh.vertices);
    }
    // Labels not asked for in this build drop out of the cache here.
    m_labels = std::move(used);
}

void UiRenderer::Draw(Renderer& renderer, Scene& scene) {
    for (const UiBatch& batch : BuildBatches(scene)) {
        renderer.DrawSprites(batch.texture, batch.quads);
    }
}

} // namespace engine
