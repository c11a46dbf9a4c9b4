/*
 * Checks the camera fit by turning each field of view it returns back into the width seen, so the
 * expectations do not repeat the fit's own formula.
 */
#include "game/gameplay/CameraWidthFit.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace spritz {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

// How far either side of the middle a field of view shows, at the fit's distance, on a screen `aspect` wide.
float HalfWidthSeen(const CameraWidthFit& fit, float aspect) {
    // The tangent of half the vertical angle is half the height per unit of distance; `aspect`
    // makes it a width. 34 degrees at 0.45 and 14.3 gives about 1.97, short of 2.3.
    return std::tan(0.5f * fit.FieldOfViewFor(aspect) * kDegrees) * aspect * fit.m_Distance;
}

TEST(CameraWidthFit, NarrowScreensWidenTheViewJustEnoughAndWideOnesKeepTheLeast) {
    CameraWidthFit fit;
    fit.m_HalfWidth = 2.3f;
    fit.m_Distance = 14.3f;
    fit.m_LeastFieldOfView = 34.0f;
    for (const float aspect :
         {1080.0f / 2400.0f, 540.0f / 960.0f, 1536.0f / 2048.0f, 2048.0f / 1536.0f, 16.0f / 9.0f}) {
        SCOPED_TRACE(aspect);
        EXPECT_GE(fit.FieldOfViewFor(aspect), fit.m_LeastFieldOfView);
        EXPECT_GE(HalfWidthSeen(fit, aspect), fit.m_HalfWidth - 1e-3f) << "the display whole across";
        // Equality holds only above the least angle: at 540 x 960, 34 degrees already shows about
        // 2.46.
        if (fit.FieldOfViewFor(aspect) > fit.m_LeastFieldOfView) {
            EXPECT_NEAR(HalfWidthSeen(fit, aspect), fit.m_HalfWidth, 1e-3f) << "no wider than it must be";
        }
    }
    EXPECT_GT(fit.FieldOfViewFor(1080.0f / 2400.0f), fit.m_LeastFieldOfView) << "a tall phone needs more";
    EXPECT_EQ(fit.FieldOfViewFor(16.0f / 9.0f), fit.m_LeastFieldOfView);
    EXPECT_EQ(fit.FieldOfViewFor(0.0f), fit.m_LeastFieldOfView) << "no screen yet";
}

} // namespace
} // namespace spritz
