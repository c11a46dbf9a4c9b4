/*
 * Assembles an object from placed pieces and swaps each look for the chosen finish as it is added.
 * Pieces go to the surface started last, and Build fits the whole to its final size. Build moves
 * the object out, so it is the last call on a builder.
 */
#include "tools/levelgen/Builder.hpp"

namespace levelgen {
namespace {

Look Refinish(const Look& look, Finish finish) {
    // Keep a trace of the design as a shade, so gold and crystal objects
    // still show their parts.
    const float shade = 0.5f * (look.base.x + look.base.y + look.base.z) / 3.0f;
    switch (finish) {
    case Finish::Normal:
        return look;
    case Finish::Gold:
        return {glm::mix(Rgb(255, 214, 96), Rgb(255, 232, 150), shade),
                Rgb(196, 136, 36),
                Pattern::Gold,
                4.0f,
                0.85f,
                1.0f};
    case Finish::Crystal:
        return {glm::mix(Rgb(196, 232, 250), Rgb(232, 246, 255), shade),
                Rgb(250, 254, 255),
                Pattern::Crystal,
                3.5f,
                0.95f,
                0.0f};
    case Finish::Bisque:
        return {Rgb(236, 232, 224), Rgb(214, 208, 198), Pattern::Marble, 2.0f, 0.2f, 0.0f};
    }
    return look;
}

} // namespace

Builder::Builder(std::string name, Dirt dirt, Finish finish) : m_finish(finish) {
    m_object.name = std::move(name);
    m_object.dirt = dirt;
}

int Builder::AddLook(const Look& look) {
    m_object.looks.push_back(Refinish(look, m_finish));
    // Pieces refer to looks by this index, so looks are only ever appended.
    return static_cast<int>(m_object.looks.size() - 1);
}

void Builder::Surface(const std::string& node) {
    m_object.surfaces.push_back({node, {}});
}

void Builder::Add(Piece piece, int look, const Mat4& placement) {
    // Pieces added before any surface is named get a default one.
    if (m_object.surfaces.empty()) {
        Surface("Body");
    }
    piece.Transform(placement);
    // Island sizes follow a uniform scale of the placement so texel density stays even.
    const float scale = std::cbrt(std::abs(glm::determinant(engine::Mat3(placement))));
    for (Island& island : piece.islands) {
        island.size *= scale;
    }
    for (Vec2& uv : piece.mesh.uvs) {
        uv *= scale;
    }
    piece.look = look;
    m_object.surfaces.back().pieces.push_back(std::move(piece));
}

ObjectSpec Builder::Build(float height, float width) {
    FitObject(m_object, height, width);
    return std::move(m_object);
}

} // namespace levelgen
