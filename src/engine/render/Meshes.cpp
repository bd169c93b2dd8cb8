/*
 * Builds primitive meshes on the CPU and keeps meshes and images under names with stable ids.
 * Cylinders, spheres, capsules and tori are profiles that Lathe turns about the y axis, while
 * boxes are made face by face. Triangles all go in through AddTriangle, which takes the winding
 * from the vertex normals, so vertices must be complete before they are indexed and a builder need
 * not care about corner order. The registries derive ids from position and answer a repeated name
 * with its first id.
 */
#include "render/Meshes.h"

#include <cassert>
#include <cmath>

namespace cc {

void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3{};
    return;
  }
  // Starting from the first vertex rather than from zero keeps the origin out of the box when the
  // mesh lies away from it.
  boundsMin = boundsMax = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    boundsMin = Vector3::Min(boundsMin, v.position);
    boundsMax = Vector3::Max(boundsMax, v.position);
  }
}

namespace {

// Adds triangle (a, b, c) turned so that its face normal agrees with its vertex normals; triangles with no
// area are dropped (they appear where a rounded box has no flat middle, or at the poles of a lathe).
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  const MeshVertex &va = mesh.vertices[a], &vb = mesh.vertices[b], &vc = mesh.vertices[c];
  Vector3 n = Vector3::Cross(vb.position - va.position, vc.position - va.position);
  // The cross product's length is twice the area, so a doubled area under about 1e-7 is dropped
  // before its unreliable direction can decide a winding.
  if (n.SqrMagnitude() < 1e-14f) return;
  Vector3 avg = va.normal + vb.normal + vc.normal;
  // Swapping two corners reverses the face. In Quad({1, 1}) corners 0, 1, 2 give (0, -1, 0)
  // against a normal sum of (0, 3, 0); the dot product is -3, so 0, 2, 1 is stored.
  if (Vector3::Dot(n, avg) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(mesh, a, b, c);
  AddTriangle(mesh, a, c, d);
}

// Coordinates along one axis of a rounded box: the rounded band at each end is sampled at equal angles.
std::vector<float> RoundedBoxSamples(float half, float radius, int segments) {
  std::vector<float> s;
  float inner = half - radius;
  for (int i = 0; i <= segments; ++i) {
    float t = segments == 0 ? 0.0f : static_cast<float>(segments - i) / segments;
    // A face point at radius * tan(angle) from the inner box lands at that angle once projected
    // onto the arc. Each face covers 45 degrees of an edge and its neighbour the rest. With half
    // 0.5, radius 0.2 and 4 segments, the middle sample is -0.3 - 0.2 * 0.414 = -0.383.
    s.push_back(-inner - radius * std::tan(t * kPi * 0.25f));
  }
  for (int i = 0; i <= segments; ++i) {
    float t = segments == 0 ? 0.0f : static_cast<float>(i) / segments;
    s.push_back(inner + radius * std::tan(t * kPi * 0.25f));
  }
  return s;
}

}  // namespace

namespace Meshes {

MeshData RoundedBox(Vector3 size, float radius, int segments) {
  Vector3 half = size * 0.5f;
  radius = Mathf::Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  if (radius <= 0) segments = 0;
  Vector3 inner = half - Vector3{radius, radius, radius};
  std::vector<float> samples[3];
  for (int a = 0; a < 3; ++a) samples[a] = RoundedBoxSamples(half[a], radius, segments);

  MeshData mesh;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      int b = (axis + 1) % 3, c = (axis + 2) % 3;
      const auto &sb = samples[b], &sc = samples[c];
      uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
      for (size_t i = 0; i < sb.size(); ++i) {
        for (size_t j = 0; j < sc.size(); ++j) {
          Vector3 p;
          p[axis] = sign * half[axis];
          p[b] = sb[i];
          p[c] = sc[j];
          // The nearest point of the inner box: p - core is square to the face over its flat
          // middle and leans outwards in the rounded band. With a radius above 0 it cannot be
          // zero, since p[axis] lies a full radius beyond the inner box.
          Vector3 core{Mathf::Clamp(p.x, -inner.x, inner.x), Mathf::Clamp(p.y, -inner.y, inner.y),
                       Mathf::Clamp(p.z, -inner.z, inner.z)};
          Vector3 n;
          if (radius > 0) {
            n = (p - core).Normalized();
          } else {
            n[axis] = sign;
          }
          MeshVertex v;
          v.position = core + n * radius;
          v.normal = n;
          v.uv = {(sb[i] + half[b]) / size[b], (sc[j] + half[c]) / size[c]};
          mesh.vertices.push_back(v);
        }
      }
      uint32_t cols = static_cast<uint32_t>(sc.size());
      for (uint32_t i = 0; i + 1 < sb.size(); ++i)
        for (uint32_t j = 0; j + 1 < cols; ++j) {
          uint32_t v00 = base + i * cols + j;
          AddQuad(mesh, v00, v00 + cols, v00 + cols + 1, v00 + 1);
        }
    }
  }
  mesh.ComputeBounds();
  return mesh;
}

MeshData Box(Vector3 size) { return RoundedBox(size, 0, 0); }

MeshData Lathe(const std::vector<LathePoint>& profile, int segments) {
  assert(segments >= 3 && profile.size() >= 2);
  MeshData mesh;
  // The first and last columns share their positions but carry u = 0 and u = 1; reusing the first
  // would run the texture backwards across the last strip.
  for (int j = 0; j <= segments; ++j) {
    float phi = 2 * kPi * static_cast<float>(j) / segments;
    float cs = std::cos(phi), sn = std::sin(phi);
    for (size_t i = 0; i < profile.size(); ++i) {
      const LathePoint& p = profile[i];
      MeshVertex v;
      v.position = {p.radius * cs, p.y, p.radius * sn};
      v.normal = Vector3{p.normalRadius * cs, p.normalY, p.normalRadius * sn}.Normalized();
      v.uv = {static_cast<float>(j) / segments, static_cast<float>(i) / (profile.size() - 1)};
      mesh.vertices.push_back(v);
    }
  }
  uint32_t rows = static_cast<uint32_t>(profile.size());
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j)
    for (uint32_t i = 0; i + 1 < rows; ++i) {
      // Vertices are stored column by column, so a and b are the same profile point at
      // neighbouring angles.
      uint32_t a = j * rows + i, b = (j + 1) * rows + i;
      AddQuad(mesh, a, b, b + 1, a + 1);
    }
  mesh.ComputeBounds();
  return mesh;
}

namespace {
// Quarter or half arcs of a profile, centred at (cr, cy), from angle a0 to a1 (radians; 0 = outwards).
void AppendArc(std::vector<LathePoint>& out, float cr, float cy, float r, float a0, float a1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
    float nr = std::cos(a), ny = std::sin(a);
    // Rounding can leave the cosine at a pole slightly below zero, which would put the point
    // across the axis; the clamp prevents that.
    out.push_back({std::max(0.0f, cr + r * nr), cy + r * ny, nr, ny});
  }
}
}  // namespace

MeshData Cylinder(float radius, float height, int segments, float bevel, int bevelSegments) {
  float h = height * 0.5f;
  // A larger bevel would push the flat part of the cap past the axis or make the two arcs overlap.
  bevel = Mathf::Clamp(bevel, 0.0f, std::min(radius, h));
  std::vector<LathePoint> p;
  p.push_back({0, -h, 0, -1});
  if (bevel > 0) {
    p.push_back({radius - bevel, -h, 0, -1});
    AppendArc(p, radius - bevel, -h + bevel, bevel, -kPi * 0.5f, 0, bevelSegments);
    AppendArc(p, radius - bevel, h - bevel, bevel, 0, kPi * 0.5f, bevelSegments);
    p.push_back({radius - bevel, h, 0, 1});
  } else {
    // Each rim point appears twice, with the cap's normal and the wall's, for a hard edge; the
    // strip between the twins has no area and is dropped.
    p.push_back({radius, -h, 0, -1});
    p.push_back({radius, -h, 1, 0});
    p.push_back({radius, h, 1, 0});
    p.push_back({radius, h, 0, 1});
  }
  p.push_back({0, h, 0, 1});
  return Lathe(p, segments);
}

MeshData Sphere(float radius, int rings, int segments) {
  std::vector<LathePoint> p;
  AppendArc(p, 0, 0, radius, -kPi * 0.5f, kPi * 0.5f, rings);
  return Lathe(p, segments);
}

MeshData Capsule(float radius, float height, int rings, int segments) {
  // Height 2 and radius 0.5 give 0.5, so each end reaches 0.5 + 0.5 = 1. A height below twice the
  // radius yields a sphere of that radius.
  float straight = std::max(0.0f, height * 0.5f - radius);
  std::vector<LathePoint> p;
  AppendArc(p, 0, -straight, radius, -kPi * 0.5f, 0, rings);
  AppendArc(p, 0, straight, radius, 0, kPi * 0.5f, rings);
  return Lathe(p, segments);
}

MeshData Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  std::vector<LathePoint> p;
  AppendArc(p, radius, 0, tubeRadius, -kPi, kPi, tubeSegments);
  return Lathe(p, segments);
}

MeshData Quad(Vector2 size) {
  MeshData mesh;
  float hx = size.x * 0.5f, hz = size.y * 0.5f;
  const float corners[4][2] = {{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}};
  for (auto& c : corners)
    mesh.vertices.push_back({{c[0], 0, c[1]}, {0, 1, 0}, {c[0] / size.x + 0.5f, c[1] / size.y + 0.5f}});
  AddQuad(mesh, 0, 1, 2, 3);
  mesh.ComputeBounds();
  return mesh;
}

MeshData Disc(float radius, int segments) {
  MeshData mesh;
  mesh.vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}});
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / segments;
    float c = std::cos(a), s = std::sin(a);
    mesh.vertices.push_back({{radius * c, 0, radius * s}, {0, 1, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
  }
  // Rim vertices are 1 to segments + 1, the last repeating the first one's position, so i + 1
  // needs no wrapping.
  for (uint32_t i = 1; i <= static_cast<uint32_t>(segments); ++i) AddTriangle(mesh, 0, i, i + 1);
  mesh.ComputeBounds();
  return mesh;
}

}  // namespace Meshes

// The BuiltinMesh constants are plain numbers that must match this sequence: these nine take 0 to
// 8, and later additions start at 9.
MeshRegistry::MeshRegistry() {
  // Order gives the BuiltinMesh ids.
  Add("Cube", Meshes::Box({1, 1, 1}));
  Add("RoundedCube", Meshes::RoundedBox({1, 1, 1}, 0.2f, 4));
  Add("Sphere", Meshes::Sphere(0.5f));
  Add("Cylinder", Meshes::Cylinder(0.5f, 1));
  Add("Disc", Meshes::Disc(0.5f));
  Add("Quad", Meshes::Quad({1, 1}));
  Add("Capsule", Meshes::Capsule(0.5f, 2));
  Add("Torus", Meshes::Torus(0.4f, 0.1f));
  Add("CylinderReduced", Meshes::Cylinder(0.5f, 1, 10));
}

MeshId MeshRegistry::Add(std::string_view name, MeshData data) {
  MeshId existing = Find(name);
  if (existing != kInvalid) return existing;
  // Each entry has its own allocation, so references from Get and Name stay valid when the vector
  // grows.
  auto entry = std::make_unique<Entry>();
  entry->name = std::string(name);
  entry->data = std::move(data);
  entry->data.ComputeBounds();
  meshes_.push_back(std::move(entry));
  return static_cast<MeshId>(meshes_.size() - 1);
}

MeshId MeshRegistry::Find(std::string_view name) const {
  for (size_t i = 0; i < meshes_.size(); ++i)
    if (meshes_[i]->name == name) return static_cast<MeshId>(i);
  return kInvalid;
}

const MeshData& MeshRegistry::Get(MeshId id) const {
  assert(id < meshes_.size());
  return meshes_[id]->data;
}

const std::string& MeshRegistry::Name(MeshId id) const {
  assert(id < meshes_.size());
  return meshes_[id]->name;
}

MeshRegistry& MeshRegistry::Shared() {
  static MeshRegistry registry;
  return registry;
}

ImageId ImageRegistry::Add(std::string_view name, int width, int height, std::vector<uint8_t> rgba) {
  ImageId existing = Find(name);
  if (existing != 0) return existing;
  assert(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4);
  auto image = std::make_unique<Image>();
  image->name = std::string(name);
  image->width = width;
  image->height = height;
  image->rgba = std::move(rgba);
  images_.push_back(std::move(image));
  // The size after the push is the index plus one: the first image gets 1, and 0 stays free.
  return static_cast<ImageId>(images_.size());
}

ImageId ImageRegistry::Find(std::string_view name) const {
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i]->name == name) return static_cast<ImageId>(i + 1);
  return 0;
}

const ImageRegistry::Image* ImageRegistry::Get(ImageId id) const {
  if (id == 0 || id > images_.size()) return nullptr;
  return images_[id - 1].get();
}

ImageRegistry& ImageRegistry::Shared() {
  static ImageRegistry registry;
  return registry;
}

}  // namespace cc
