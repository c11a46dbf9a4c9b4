#pragma once

#include "content/PlayCamera.hpp"
#include "game/level/LevelImage.hpp"
#include "tools/levelgen/Looks.hpp"
#include "tools/levelgen/Piece.hpp"

#include <string>
#include <vector>

namespace levelgen {

// One cleanable surface of an object before baking: its pieces share one
// texture atlas and one mesh node.
struct SurfaceSpec {
    std::string node;
    std::vector<Piece> pieces;
};

// An object made of surfaces, with the looks its pieces refer to.
struct ObjectSpec {
    std::string name;
    std::vector<SurfaceSpec> surfaces;
    std::vector<Look> looks;
    Dirt dirt = Dirt::Grime;
};

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
};

// A surface ready to write: mesh with atlas coordinates and its three textures.
struct BakedSurface {
    std::string node;
    engine::Mesh mesh;
    spritz::LevelImage clean;
    spritz::LevelImage dirt;
    spritz::LevelImage
        target; // textureSize square; white where a texel centre lies on a visible part of the surface
    float density = 0.0f;                    // texels per world unit
    std::vector<SurfacePoint> visiblePoints; // a sample of surface points the camera sees
};

struct BakeSettings {
    int textureSize = 256; // targets and masks
    int colorScale = 2;    // clean and dirt textures are this many times finer
    int padding = 4;
    // The player's view: the play camera with the object turning about its
    // axis. Only texels it can see count as dirt: the stream reaches nothing
    // else, so anything more could never be won.
    float cameraDistance = spritz::content::kPlayCameraDistance;
    std::vector<float> cameraHeights = {spritz::content::kPlayCameraHeight};
    int cameraTurns = 24; // positions around the axis
};

// Moves and scales the whole object so that it stands centred on the origin
// within `height` and `width`.
void FitObject(ObjectSpec& object, float height, float width);

std::vector<BakedSurface> Bake(ObjectSpec& object, const BakeSettings& settings, std::uint32_t seed);

// An image of one colour.
spritz::LevelImage SolidImage(int width, int height, Vec4 color);

} // namespace levelgen
