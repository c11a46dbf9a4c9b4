#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ray.hpp"
#include "engine/render/Color.hpp"

#include <memory>

namespace engine {

class Texture2D;

enum class CameraClear : std::uint8_t { SolidColor, DepthOnly, Nothing };

// A perspective camera at its object's transform, looking along the
// object's forward (+z) with its up as +y, in the engine's left-handed
// world. Screen points are in pixels with the origin at the bottom left;
// the viewport is a part of the screen in 0..1 units. Only the two GL
// matrices at the end convert to GL's right-handed, -z-forward eye space.
class Camera : public Component {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The enabled camera tagged "MainCamera" in the active scene, else the
    // first enabled camera; null when there is none.
    static Camera* main();

    float fieldOfView() const { return m_fieldOfView; }
    // Vertical angle in degrees, kept within 1..179.
    void SetFieldOfView(float degrees);

    // x, y, width, height in 0..1 units of the screen.
    Vec4 rect() const { return m_rect; }
    void SetRect(Vec4 normalized) { m_rect = normalized; }
    // The viewport in pixels of what the camera draws into: the screen, or
    // its target texture.
    Vec4 pixelRect() const;
    float aspect() const;

    CameraClear clearFlags() const { return m_clear; }
    void SetClearFlags(CameraClear clear) { m_clear = clear; }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    // With a target the camera draws into that texture's GPU copy instead of
    // the screen (the texture's CPU pixels are left as they are, and an
    // Apply() would send them over the drawing); without one, to the screen.
    // A target's clear keeps the background's alpha and shows no backdrop, so
    // what it draws can be laid over the user interface.
    const std::shared_ptr<Texture2D>& targetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<Texture2D> target) { m_target = std::move(target); }
    // Cameras draw from low to high depth.
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    // The ray from the near plane through a screen pixel, in world space.
    Ray ScreenPointToRay(Vec2 screenPx) const;
    // x, y in screen pixels, z the distance in front of the camera along its
    // forward (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // The inverse: a screen pixel at a distance z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenPxAndDepth) const;
    // Viewport point: 0..1 across the camera's viewport.
    Vec3 WorldToViewportPoint(Vec3 world) const;

    // World to camera space in engine conventions (x right, y up, z forward).
    Mat4 worldToCameraMatrix() const;
    // The same for GL (z flipped so the camera looks down -z).
    Mat4 glViewMatrix() const;
    Mat4 glProjectionMatrix() const;

  private:
    // Camera-space point (engine conventions) through viewport point (vx, vy) at depth z.
    Vec3 CameraSpacePoint(float vx, float vy, float z) const;
    Vec2 ScreenToViewport(Vec2 screenPx) const;

    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    Vec4 m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClear m_clear = CameraClear::SolidColor;
    Color m_background{0.19f, 0.30f, 0.47f, 1.0f};
    float m_depth = 0.0f;
    std::shared_ptr<Texture2D> m_target;
};

} // namespace engine
