#pragma once

#include "tools/levelgen/Piece.hpp"

#include <cstdint>

namespace levelgen {

// Deterministic hash-based noise (the same on every machine and compiler).
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);
float HashUnit(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0, std::uint32_t d = 0);
// Smooth value noise in 0..1.
float ValueNoise(Vec3 p, std::uint32_t seed);
// Sum of `octaves` noise layers, each twice as fine and half as strong; 0..1.
float Fbm(Vec3 p, std::uint32_t seed, int octaves = 4);
// Distance to the nearest of random points on a unit grid (cellular noise), 0..~1.
float CellDistance(Vec3 p, std::uint32_t seed);
// Distance between the nearest and second-nearest of those points: near 0 on the
// borders between cells (cracks, crazing).
float CellEdge(Vec3 p, std::uint32_t seed);

} // namespace levelgen
