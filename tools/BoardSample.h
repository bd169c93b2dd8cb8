// BoardSample: a full board frame (6 x 7 cells of cars, a lit chain, particles, the top bar) built
// straight into a RenderFrame. The render demo draws it, the render benchmark times it and the renderer tests
// check its batching. It also shows one way to build a car from primitives.
#pragma once

#include "render/Meshes.h"
#include "render/RenderFrame.h"

namespace cc::sample {

// Car model parts, registered once in a mesh registry.
struct CarMeshes {
  MeshId body, cabin, roof, wheel, hub, headlight, taillight, bumper;
  static CarMeshes Register(MeshRegistry& registry);
};

struct CarLook {
  Color color;     // "_Color" of body and cover
  Color colorDim;  // "_ColorDim"
};
// The five car colours, indexed by level 1..5 (index 0 is a neutral grey).
const CarLook& CarPalette(int level);

struct CarPose {
  Vector3 position;
  float yaw = 0;           // degrees about +y; 0 faces +z
  bool lit = false;        // lights on (in the chain or driving out)
  bool highlight = false;  // the chain highlight
  float pulse = 0;         // 0..1 of the cover's colour pulse
};

// Appends the meshes, shadow and light glow of one car.
void AppendCar(RenderFrame& frame, const CarMeshes& meshes, int level, const CarPose& pose);

struct BoardSampleOptions {
  int width = 1080, height = 2340;  // screen pixels
  float tilt = 68;                  // camera pitch below the horizon, degrees (90 = straight down)
  float time = 0;                   // seconds, animates the pulse, the sparkles and the finger
};

// Clears `frame` and fills it with the sample board.
void BuildBoardFrame(RenderFrame& frame, const CarMeshes& meshes, const BoardSampleOptions& options);

// Clears `frame` and fills its interface layer with every shape, labelled, on a grid (for checking looks).
void BuildShapeSheet(RenderFrame& frame, int width, int height);

}  // namespace cc::sample
