// Camera: the orthographic camera of a scene and its mappings between world, viewport and screen.
// Viewport (0,0) is bottom-left and (1,1) top-right; screen points for the game's math are pixels from
// the bottom-left corner.
#pragma once

#include "base/CameraMath.h"
#include "core/GameObject.h"

namespace cc {

class Camera : public Behaviour<Camera> {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the view height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.55f, 0.78f, 0.95f, 1};

  // The first active, enabled camera tagged "MainCamera" (nullptr if none).
  static Camera* main();

  // Everything the mappings below depend on: equal views map every point alike, so a result worked out
  // from one can be kept while the view stays equal.
  struct View {
    Vector3 position;
    Quaternion rotation;
    float orthographicSize = 0, nearClipPlane = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const View&) const = default;
  };
  View view() const;

  // Screen width / height.
  float aspect() const;
  Vector3 WorldToViewportPoint(Vector3 p) const;
  Vector3 ViewportToWorldPoint(Vector3 v) const;
  Vector3 ViewportToScreenPoint(Vector3 v) const;
  Vector3 ScreenToViewportPoint(Vector3 s) const;
  Vector3 WorldToScreenPoint(Vector3 p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }
  // A ray from the near plane at the screen point, along the camera's forward.
  Ray ScreenPointToRay(Vector3 screenPoint) const;
};

}  // namespace cc
