#pragma once

#include "engine/core/Component.hpp"

#include <string>

namespace spritz {

// Starts the usage-analytics service at launch with its key; it sends no
// events. The key is a deployment setting ("flurry_api_key").
class FlurryStart : public engine::Component {
  public:
    std::string FLURRY_API_KEY;

  protected:
    void Awake() override;
    void Start() override;
};

} // namespace spritz
