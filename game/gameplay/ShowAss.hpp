#pragma once

#include "engine/flow/Behaviour.hpp"

namespace spritz {

// Rocks its object about its local x axis between -5 and 5 degrees at 10
// degrees a second, from the moment it starts until its object goes inactive.
class ShowAss : public engine::Behaviour {
  protected:
    void Start() override;

  private:
    engine::Co CoShowAss();
};

} // namespace spritz
