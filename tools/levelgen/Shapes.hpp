#pragma once

#include "tools/levelgen/Piece.hpp"

#include <vector>

namespace levelgen {

// Surface of revolution about the y axis. `profile` holds (radius, y) points
// from one end to the other; a point written twice in a row is a sharp crease.
// One island: the unrolled band.
Piece Lathe(const std::vector<Vec2>& profile, int segments);

Piece Sphere(float radius, int segments);
// Closed cylinder standing on y = 0.
Piece Cylinder(float radius, float height, int segments);
// Closed cone standing on y = 0 (topRadius 0 for a point).
Piece Cone(float bottomRadius, float topRadius, float height, int segments);
// Ring about the y axis through the origin; `arcDegrees` below 360 leaves an open arc starting on +x.
Piece Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
            float arcDegrees = 360.0f);
// Box centred on the origin with rounded edges; one island per side.
Piece RoundedBox(Vec3 size, float radius, int subdivisions = 6);
// A flat outline (counter-clockwise, x right and y up) given thickness along z, centred on z = 0.
// Islands: front, back and the side band.
Piece Extrude(const std::vector<Vec2>& outline, float depth);

// Every triangle keeps its own vertices and face normal: cut gems, facets.
void MakeFaceted(Piece& piece);

// Points of a smooth closed curve through `points` (Catmull-Rom), `perSpan` per span.
std::vector<Vec2> SmoothOutline(const std::vector<Vec2>& points, int perSpan);
// A profile for Lathe through control points, smoothed, keeping both ends.
std::vector<Vec2> SmoothProfile(const std::vector<Vec2>& points, int perSpan);

} // namespace levelgen
