#pragma once

namespace spritz {

// Registers the cleaning surface's shader ("Surface", the engine's lit mesh
// vertex shader with game/level/shaders/Surface.frag) and its defaults with
// the renderer's shader library. Called wherever a scene with level objects
// is built; registering again changes nothing.
void RegisterSurfaceShader();

} // namespace spritz
