#pragma once

#include "tools/levelgen/Builder.hpp"

#include <string>
#include <vector>

namespace levelgen {

// The shapes the shipped objects are made from, by name ("Teapot", "Knight").
// Every shape takes any finish.
ObjectSpec MakeObject(const std::string& shape, Finish finish);
bool HasShape(const std::string& shape);
std::vector<std::string> ShapeNames();

} // namespace levelgen
