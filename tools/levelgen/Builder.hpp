#pragma once

#include "tools/levelgen/Bake.hpp"

#include <string>

namespace levelgen {

// How an object's materials are finished: as designed, all gold, all crystal,
// or plain bisque for painting.
enum class Finish { Normal, Gold, Crystal, Bisque };

// Collects the pieces of one object into named surfaces.
class Builder {
  public:
    Builder(std::string name, Dirt dirt, Finish finish);

    int AddLook(const Look& look);
    // Starts a new surface; later pieces go into it.
    void Surface(const std::string& node);
    void Add(Piece piece, int look, const Mat4& placement = Mat4(1.0f));

    levelgen::Finish finish() const { return m_finish; }
    ObjectSpec Build(float height = 2.0f, float width = 2.3f);

  private:
    ObjectSpec m_object;
    Finish m_finish;
};

} // namespace levelgen
