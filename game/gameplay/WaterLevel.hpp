#pragma once

#include "engine/render/ParticleSystem.hpp"

namespace spritz {

// One row of the spray-level table: how the jet and its splashes look at one
// spray level. Rows come from the level catalogue; the row index is the level.
struct WaterLevel {
    int m_SprayRate = 0;                   // jet particles per second
    float m_SprayRadius = 0.0f;            // radius of the jet's emission shape
    float m_SprayAngle = 4.0f;             // opening angle of the jet's cone, degrees
    engine::MinMaxCurve m_SplashBigSize;   // start size of the large splash drops
    engine::MinMaxCurve m_SplashSmallSize; // start size of the small splash drops
};

} // namespace spritz
