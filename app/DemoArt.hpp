#pragma once

#include "engine/core/Mesh.hpp"
#include "engine/render/Texture2D.hpp"

#include <memory>

namespace spritz::demo {

// A rounded jar turned on a lathe around +y: about 2.4 units tall, with
// texture coordinates (u around, v up) and smooth outward normals.
std::shared_ptr<engine::Mesh> MakeJarMesh();

// The jar's clean look: glazed ceramic with coloured bands and dots.
std::shared_ptr<engine::Texture2D> MakeCeramicTexture(int size);
// Its dirt: mottled mud and grime.
std::shared_ptr<engine::Texture2D> MakeGrimeTexture(int size);

// A paper strip for confetti (white, tinted per particle).
std::shared_ptr<engine::Texture2D> MakeConfettiTexture(int size);
// A soft round shadow, dark in the middle and fading out.
std::shared_ptr<engine::Texture2D> MakeShadowTexture(int size);

} // namespace spritz::demo
