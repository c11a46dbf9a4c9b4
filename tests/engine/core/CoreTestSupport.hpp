/*
 * Comparisons with a tolerance for vectors, rotations and Euler angles. Each returns a gtest
 * AssertionResult, so an EXPECT_TRUE around it prints the differing values.
 */
#pragma once

#include "engine/core/Math.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace engine::testing {

inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (glm::distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// The same rotation: q and -q turn alike.
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolerance = 1e-5f) {
    // The dot product of unit quaternions is the cosine of half the angle between them, so the
    // default tolerance of 1e-5 admits about half a degree.
    const float dot = std::abs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
    if (dot >= 1.0f - tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ (|dot| = " << dot << ")";
}

// Angles in degrees, compared around the circle.
inline ::testing::AssertionResult SameAngles(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // The remainder lies within -180..180, so 359.9995 against 0 differs by 0.0005 and passes.
        const float diff = std::remainder(actual[i] - expected[i], 360.0f);
        if (std::abs(diff) > tolerance) {
            return ::testing::AssertionFailure()
                   << "angle " << i << ": " << actual[i] << " vs " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace engine::testing
