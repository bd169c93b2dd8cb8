/*
 * Checks the generated primitive meshes against geometry worked out by hand, then the registries
 * that hold meshes and images by name. One table gives each shape a builder, its expected size
 * and, if it is closed, its volume. The parameterized tests take every row and check winding,
 * normals and bounds, while the volume test walks the same table and skips open shapes. A new row
 * is therefore covered by all of them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render/Meshes.h"

namespace cc {
namespace {

// The mesh is built anew in each test by calling build. The volume is read only when closed is
// true, so open shapes put 0 there.
struct MeshCase {
  const char* name;
  std::function<MeshData()> build;
  Vector3 extent;  // expected bounds size
  bool closed;
  float volume;  // expected enclosed volume (closed meshes)
};

// Volume of a box of full size (X, Y, Z) with every edge rounded by r: the inner box grown by a ball.
float RoundedBoxVolume(Vector3 size, float r) {
  // The terms are the inner box, a slab of thickness r on each face, twelve quarter cylinders
  // along the edges and eight corners that make one ball. For size 2 and r = 1 the inner box
  // vanishes and only the ball of 4/3 pi remains.
  float x = size.x - 2 * r, y = size.y - 2 * r, z = size.z - 2 * r;
  return x * y * z + 2 * r * (x * y + y * z + z * x) + kPi * r * r * (x + y + z) + 4.0f / 3 * kPi * r * r * r;
}

// Cylinder of radius R and height H with both rims rounded by b: a core of radius R - b, the straight outer
// ring, and two quarter discs turned about the axis (Pappus: area times the path of their centroid).
float BevelledCylinderVolume(float R, float H, float b) {
  float core = kPi * (R - b) * (R - b) * H;
  float ring = kPi * (R * R - (R - b) * (R - b)) * (H - 2 * b);
  // The centroid of a quarter disc lies 4b / (3 pi) from its straight sides, measured here
  // outwards from R - b. For R = 1, H = 1 and b = 0.25 the sum is about 1.767 + 0.687 + 2 * 0.264
  // = 2.98, a little under the sharp cylinder's 3.14.
  float rim = (kPi * b * b / 4) * 2 * kPi * (R - b + 4 * b / (3 * kPi));
  return core + ring + 2 * rim;
}

const MeshCase kMeshes[] = {
    {"box",
     [] {
       return Meshes::Box({2, 3, 4});
     },
     {2, 3, 4},
     true,
     24},
    {"rounded_box",
     [] {
       return Meshes::RoundedBox({4.6f, 1.7f, 6.6f}, 0.75f, 6);
     },
     {4.6f, 1.7f, 6.6f},
     true,
     RoundedBoxVolume({4.6f, 1.7f, 6.6f}, 0.75f)},
    {"rounded_box_clamped_radius",
     [] {
       // The radius of 5 is more than the box can hold. It is cut to half the side, 1, which turns
       // the box into a ball, hence the expected volume.
       return Meshes::RoundedBox({2, 2, 2}, 5, 8);
     },
     {2, 2, 2},
     true,
     4.0f / 3 * kPi},
    {"cylinder", [] { return Meshes::Cylinder(1.5f, 2, 48); }, {3, 2, 3}, true, kPi * 1.5f * 1.5f * 2},
    {"bevelled_cylinder",
     [] { return Meshes::Cylinder(1, 1, 48, 0.25f); },
     {2, 1, 2},
     true,
     BevelledCylinderVolume(1, 1, 0.25f)},
    {"sphere", [] { return Meshes::Sphere(2, 32, 64); }, {4, 4, 4}, true, 4.0f / 3 * kPi * 8},
    {"capsule",
     [] { return Meshes::Capsule(0.5f, 3, 16, 48); },
     {1, 3, 1},
     true,
     4.0f / 3 * kPi * 0.125f + kPi * 0.25f * 2},
    {"torus", [] { return Meshes::Torus(2, 0.5f, 64, 32); }, {5, 1, 5}, true, 2 * kPi* kPi * 2 * 0.25f},
    {"quad",
     [] {
       return Meshes::Quad({3, 2});
     },
     {3, 0, 2},
     false,
     0},
    {"disc", [] { return Meshes::Disc(1.5f, 40); }, {3, 0, 3}, false, 0},
};

class MeshShapeTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshShapeTest, EveryTriangleFacesAlongItsNormals) {
  MeshData m = GetParam().build();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.normal.Magnitude(), 1, 1e-4f);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    // ASSERT, because an index past the end would make the reads below go out of bounds.
    ASSERT_LT(std::max({a, b, c}), m.vertices.size());
    Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // The cross product points to the side from which the corners run in the winding order, so a
    // flipped triangle gives a negative dot product. A triangle without area gives 0 and fails
    // too.
    Vector3 face = Vector3::Cross(pb - pa, pc - pa);
    Vector3 avg = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    EXPECT_GT(Vector3::Dot(face, avg), 0) << "triangle " << t / 3;
  }
}

TEST_P(MeshShapeTest, BoundsMatchTheRequestedSize) {
  MeshData m = GetParam().build();
  Vector3 size = m.boundsMax - m.boundsMin, want = GetParam().extent;
  // The tolerance is 2% of the size but at least 0.02, which leaves some room on axes where a flat
  // shape has size 0.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], want[i], 0.02f * std::max(1.0f, want[i])) << "axis " << i;
  Vector3 centre = (m.boundsMax + m.boundsMin) * 0.5f;
  EXPECT_NEAR(centre.Magnitude(), 0, 1e-3f);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, MeshShapeTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

// A closed surface wound outwards encloses a positive volume equal to the solid's.
TEST(MeshShapes, ClosedSurfacesEncloseTheSolidsVolume) {
  for (const MeshCase& k : kMeshes) {
    if (!k.closed) continue;
    SCOPED_TRACE(k.name);
    MeshData m = k.build();
    double volume = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      Vector3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
              c = m.vertices[m.indices[t + 2]].position;
      // Signed volume of the tetrahedron between the origin and the triangle. Over a closed
      // surface the parts outside the solid cancel; a surface wound inwards would sum to a
      // negative volume.
      volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
    }
    // Flat facets cut inside a curved surface: a cylinder of 48 sides has about 0.3% less volume
    // than the round one, well within the 1.5% allowed.
    EXPECT_NEAR(volume, k.volume, 0.015 * k.volume);
  }
}

TEST(MeshRegistry, BuiltinIdsNameTheirPrimitives) {
  MeshRegistry r;
  const std::pair<MeshId, const char*> builtins[] = {
      {BuiltinMesh::Cube, "Cube"},       {BuiltinMesh::RoundedCube, "RoundedCube"},
      {BuiltinMesh::Sphere, "Sphere"},   {BuiltinMesh::Cylinder, "Cylinder"},
      {BuiltinMesh::Disc, "Disc"},       {BuiltinMesh::Quad, "Quad"},
      {BuiltinMesh::Capsule, "Capsule"}, {BuiltinMesh::Torus, "Torus"}};
  EXPECT_EQ(r.Count(), BuiltinMesh::Count);
  for (auto [id, name] : builtins) {
    EXPECT_EQ(r.Name(id), name);
    EXPECT_EQ(r.Find(name), id);
    Vector3 size = r.Get(id).boundsMax - r.Get(id).boundsMin;
    // Builtins have a largest side of 1, except the capsule, which is 2 tall.
    EXPECT_NEAR(std::max({size.x, size.y, size.z}), id == BuiltinMesh::Capsule ? 2.0f : 1.0f, 1e-3f) << name;
  }
}

TEST(MeshRegistry, AddingANameTwiceKeepsTheFirstMesh) {
  MeshRegistry r;
  MeshId first = r.Add("wheel", Meshes::Cylinder(1, 1));
  MeshId again = r.Add("wheel", Meshes::Box({5, 5, 5}));
  EXPECT_EQ(first, again);
  EXPECT_EQ(r.Count(), BuiltinMesh::Count + 1);
  // Tells the two meshes apart: the cylinder reaches x = 1, the rejected box would reach 2.5.
  EXPECT_NEAR(r.Get(first).boundsMax.x, 1, 1e-3f);
  EXPECT_EQ(r.Find("no such mesh"), MeshRegistry::kInvalid);
}

TEST(ImageRegistry, IdZeroIsNoImageAndNamesAreKept) {
  ImageRegistry r;
  EXPECT_EQ(r.Get(0), nullptr);
  ImageId a = r.Add("dot", 1, 1, {1, 2, 3, 4});
  EXPECT_NE(a, 0u);
  // The second image differs in size, so the width of 1 checked below proves that the first one
  // was kept.
  EXPECT_EQ(r.Add("dot", 2, 1, std::vector<uint8_t>(8, 0)), a);
  ASSERT_NE(r.Get(a), nullptr);
  EXPECT_EQ(r.Get(a)->width, 1);
  EXPECT_EQ(r.Get(a)->rgba[3], 4);
  EXPECT_EQ(r.Find("dot"), a);
  EXPECT_EQ(r.Find("missing"), 0u);
  EXPECT_EQ(r.Get(a + 1), nullptr);
}

}  // namespace
}  // namespace cc
