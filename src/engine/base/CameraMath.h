// CameraMath: the orthographic camera's mapping between world, viewport and screen pixels, and the matrices
// the renderer draws with. Pure functions, no GL; the game's picking and icon placement use the same code as
// the renderer, so what is drawn and what is hit always agree.
//
// Conventions: left-handed world (x right, y up, z forward). The camera looks along its own +z; its right and
// up are its own +x and +y. Viewport (0, 0) is the bottom-left corner, (1, 1) the top-right. Screen pixels
// start at the top-left corner with y downwards (as windows and browsers report the pointer).
#pragma once

#include "base/Math.h"

namespace cc {

struct OrthographicCamera {
  Vector3 position{0, 0, -10};
  Quaternion rotation;
  // Half the view height in world units; the half-width is this times the aspect (width / height).
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  Vector3 Right() const { return rotation * Vector3::Right(); }
  Vector3 Up() const { return rotation * Vector3::Up(); }
  Vector3 Forward() const { return rotation * Vector3::Forward(); }
  bool operator==(const OrthographicCamera&) const = default;
};

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Viewport point of a world point: x and y as above, z the distance in front of the camera along its forward.
inline Vector3 WorldToViewportPoint(const OrthographicCamera& cam, float aspect, Vector3 world) {
  Vector3 d = world - cam.position;
  float h = cam.orthographicSize;
  return {0.5f + Vector3::Dot(d, cam.Right()) / (2 * h * aspect), 0.5f + Vector3::Dot(d, cam.Up()) / (2 * h),
          Vector3::Dot(d, cam.Forward())};
}

// Inverse of WorldToViewportPoint: z of the argument is the distance along the camera's forward.
inline Vector3 ViewportToWorldPoint(const OrthographicCamera& cam, float aspect, Vector3 viewport) {
  float h = cam.orthographicSize;
  return cam.position + cam.Right() * ((viewport.x - 0.5f) * 2 * h * aspect) +
         cam.Up() * ((viewport.y - 0.5f) * 2 * h) + cam.Forward() * viewport.z;
}

// Ray through a viewport point: origin on the near plane, direction the camera's forward.
inline Ray ViewportPointToRay(const OrthographicCamera& cam, float aspect, Vector2 viewport) {
  return {ViewportToWorldPoint(cam, aspect, {viewport.x, viewport.y, cam.nearClipPlane}), cam.Forward()};
}

// Screen pixels (top-left origin, y down) and viewport coordinates of a screen of width x height pixels.
inline Vector2 ScreenToViewportPoint(Vector2 pixel, float width, float height) {
  return {pixel.x / width, 1.0f - pixel.y / height};
}
inline Vector2 ViewportToScreenPoint(Vector2 viewport, float width, float height) {
  return {viewport.x * width, (1.0f - viewport.y) * height};
}

inline Vector2 WorldToScreenPoint(const OrthographicCamera& cam, float width, float height, Vector3 world) {
  Vector3 v = WorldToViewportPoint(cam, width / height, world);
  return ViewportToScreenPoint({v.x, v.y}, width, height);
}
inline Ray ScreenPointToRay(const OrthographicCamera& cam, float width, float height, Vector2 pixel) {
  return ViewportPointToRay(cam, width / height, ScreenToViewportPoint(pixel, width, height));
}

// World to GL clip space: x_ndc = 2 vx - 1, y_ndc = 2 vy - 1, and the near..far planes map to z_ndc -1..1.
inline Matrix4x4 ViewProjectionMatrix(const OrthographicCamera& cam, float aspect) {
  Vector3 r = cam.Right(), u = cam.Up(), f = cam.Forward();
  float h = cam.orthographicSize;
  float sx = 1.0f / (h * aspect), sy = 1.0f / h;
  float sz = 2.0f / (cam.farClipPlane - cam.nearClipPlane);
  Matrix4x4 m;
  const Vector3 rows[3] = {r * sx, u * sy, f * sz};
  const float offsets[3] = {-Vector3::Dot(r, cam.position) * sx, -Vector3::Dot(u, cam.position) * sy,
                            -(Vector3::Dot(f, cam.position) + cam.nearClipPlane) * sz - 1.0f};
  for (int i = 0; i < 3; ++i) {
    m.At(i, 0) = rows[i].x;
    m.At(i, 1) = rows[i].y;
    m.At(i, 2) = rows[i].z;
    m.At(i, 3) = offsets[i];
  }
  return m;
}

// Screen pixels (top-left origin) to GL clip space, for the interface layer.
inline Matrix4x4 PixelProjectionMatrix(float width, float height) {
  Matrix4x4 m;
  m.At(0, 0) = 2.0f / width;
  m.At(0, 3) = -1.0f;
  m.At(1, 1) = -2.0f / height;
  m.At(1, 3) = 1.0f;
  return m;
}

}  // namespace cc
