#pragma once

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace spritz {

// Makes `banner` the celebration's announcement: hidden at rest, "action"
// brings it in (it pops up and fades in), holds it and takes it out again.
engine::Animator& MakeCollectionBanner(engine::GameObject& banner);

} // namespace spritz
