#pragma once

#include "engine/core/Scene.hpp"
#include "engine/render/Texture2D.hpp"

#include <memory>

namespace spritz::demo {

class DemoSpray;

struct DemoScene {
    engine::GameObject* jar = nullptr;
    DemoSpray* spray = nullptr;
    std::shared_ptr<engine::Texture2D> mask;
};

// Camera, light, soft background, the dirty jar with its mask, the water jet
// and the splash.
DemoScene BuildDemoScene(engine::Scene& scene);

// The stroke the demo replays when no script is given.
inline constexpr const char* kDemoStroke = R"(# three sweeps across the jar
at 12 drag 30% 58% to 72% 58% over 36
at 50 drag 72% 51% to 28% 51% over 36
at 88 drag 30% 44% to 70% 44% over 36
)";

} // namespace spritz::demo
