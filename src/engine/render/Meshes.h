// Meshes: procedural primitives built on the CPU, and the registry that gives each mesh a stable id.
//
// Winding: for every triangle (a, b, c), Cross(b - a, c - a) points out of the surface. In the left-handed
// world that is clockwise as seen from outside, which is what the renderer treats as front facing.
// Primitives are centred on the origin unless stated; flat ones lie in the x-z plane facing +y.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "render/RenderFrame.h"

namespace cc {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  Vector3 boundsMin, boundsMax;

  void ComputeBounds();
};

// A point of a lathe profile: distance from the y axis, height, and the profile's outward normal there.
struct LathePoint {
  float radius = 0, y = 0;
  float normalRadius = 1, normalY = 0;
};

namespace Meshes {
// Box of the given full size with edges rounded by `radius` (clamped to half the smallest side);
// `segments` quarter-circle steps per rounded edge.
MeshData RoundedBox(Vector3 size, float radius, int segments = 4);
MeshData Box(Vector3 size);
// Surface of revolution about +y of a profile listed from bottom to top. Repeat a point with another
// normal for a sharp crease.
MeshData Lathe(const std::vector<LathePoint>& profile, int segments);
// Cylinder along y; `bevel` rounds its two rims (a tyre) when > 0, in `bevelSegments` steps each.
MeshData Cylinder(float radius, float height, int segments = 24, float bevel = 0, int bevelSegments = 4);
MeshData Sphere(float radius, int rings = 12, int segments = 24);
// Capsule along y of total height `height`.
MeshData Capsule(float radius, float height, int rings = 6, int segments = 20);
// Torus in the x-z plane.
MeshData Torus(float radius, float tubeRadius, int segments = 32, int tubeSegments = 12);
MeshData Quad(Vector2 size);
MeshData Disc(float radius, int segments = 32);
}  // namespace Meshes

// Meshes the renderer can draw, by id. The built-in primitives are registered first with fixed ids; games
// add their own shapes (by name, once) and keep the returned ids. A registered mesh never changes, so a
// backend may upload it once and keep the buffers.
class MeshRegistry {
 public:
  static constexpr MeshId kInvalid = ~MeshId{0};

  MeshRegistry();
  MeshRegistry(const MeshRegistry&) = delete;
  MeshRegistry& operator=(const MeshRegistry&) = delete;

  // Returns the id of `name`, adding `data` under it if the name is new (data is then ignored otherwise).
  MeshId Add(std::string_view name, MeshData data);
  MeshId Find(std::string_view name) const;
  const MeshData& Get(MeshId id) const;
  const std::string& Name(MeshId id) const;
  MeshId Count() const { return static_cast<MeshId>(meshes_.size()); }

  // The registry shared by the game and the renderer.
  static MeshRegistry& Shared();

 private:
  struct Entry {
    std::string name;
    MeshData data;
  };
  std::vector<std::unique_ptr<Entry>> meshes_;
};

// Fixed ids of the built-in primitives, unit sized (1 across).
namespace BuiltinMesh {
constexpr MeshId Cube = 0;
constexpr MeshId RoundedCube = 1;  // edge radius 0.2
constexpr MeshId Sphere = 2;
constexpr MeshId Cylinder = 3;  // height 1
constexpr MeshId Disc = 4;
constexpr MeshId Quad = 5;
constexpr MeshId Capsule = 6;          // height 2, radius 0.5
constexpr MeshId Torus = 7;            // ring radius 0.4, tube 0.1
constexpr MeshId CylinderReduced = 8;  // Cylinder with 10 sides instead of 24, for reduced-detail frames
constexpr MeshId Count = 9;
}  // namespace BuiltinMesh

// RGBA images (8 bits per channel, rows from the top) by id; id 0 is "no image".
class ImageRegistry {
 public:
  struct Image {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };
  ImageRegistry() = default;
  ImageRegistry(const ImageRegistry&) = delete;
  ImageRegistry& operator=(const ImageRegistry&) = delete;

  // Returns the id of `name`, adding the image if the name is new.
  ImageId Add(std::string_view name, int width, int height, std::vector<uint8_t> rgba);
  ImageId Find(std::string_view name) const;  // 0 when absent
  const Image* Get(ImageId id) const;         // null for 0 or an unknown id
  static ImageRegistry& Shared();

 private:
  std::vector<std::unique_ptr<Image>> images_;
};

}  // namespace cc
