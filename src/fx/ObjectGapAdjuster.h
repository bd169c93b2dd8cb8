// ObjectGapAdjuster: frames the board on any screen shape. Every frame it sets the orthographic camera's size
// so that the reference object stands `desiredGap` of the camera's half-width from the centre line, within
// the limits: narrower screens get a larger size and so a taller view.
#pragma once

#include "core/Camera.h"
#include "core/GameObject.h"

namespace cc {

class ObjectGapAdjuster : public Behaviour<ObjectGapAdjuster> {
 public:
  Ref<Camera> mainCamera;
  Ref<GameObject> targetObject;  // its world x is used
  float desiredGap = 0.1f;       // share of the camera's half-width; must not be 0
  float minOrthoSize = 5;
  float maxOrthoSize = 10;

  void Start() override { UpdateCameraOrthoSize(); }
  void Update() override { UpdateCameraOrthoSize(); }

  void UpdateCameraOrthoSize();

  // The size for a reference object at world x on a screen of width x height pixels.
  static float OrthoSizeFor(float x, float width, float height, float desiredGap, float minSize,
                            float maxSize);
};

// Places the camera along its up axis so that a point (the board's centre) sits in the middle of the band
// the interface leaves free: below `topReserve` and above `bottomReserve`, in canvas units of an interface
// drawn like MatchNarrowerSide's canvases of `referenceResolution`. Runs after the size is set, every frame.
class VerticalFraming : public Behaviour<VerticalFraming> {
 public:
  Ref<Camera> mainCamera;
  Vector3 framedPoint;
  float distance = 150;  // along the camera's forward, from the point
  Vector2 referenceResolution{1080, 1920};
  float topReserve = 0;
  float bottomReserve = 0;

  void Start() override { Place(); }
  void LateUpdate() override { Place(); }
  void Place();
};

// Fits a canvas's reference resolution inside the screen, matching the screen's narrower side: a phone
// (taller than the reference) gets the reference width across, a wider screen such as a tablet the reference
// height from top to bottom, so the interface keeps its share of the height and the board its room.
class MatchNarrowerSide : public Behaviour<MatchNarrowerSide> {
 public:
  void Awake() override { Apply(); }
  void Update() override { Apply(); }
  void Apply();
  // Screen pixels per canvas unit of such a canvas on a screen of the given size.
  static float ScaleFor(Vector2 referenceResolution, float width, float height);
  // Whether such a canvas on the current screen is at least kWideWidth units across: a tablet or a
  // landscape window, which keeps the full reference height and has room to spare beside the goal bar.
  static bool IsWide(Vector2 referenceResolution = {1080, 1920});
  static constexpr float kWideWidth = 1300;
};

// On its first frame, once the whole scene is built, gives every root canvas of `referenceResolution` a
// MatchNarrowerSide, so all of the scene's interface agrees with VerticalFraming on every screen shape.
class InterfaceFit : public Behaviour<InterfaceFit> {
 public:
  Vector2 referenceResolution{1080, 1920};
  void Start() override;
};

}  // namespace cc
