// Renderer models: what the scene asks to be drawn. The GL backend reads them each frame; headless runs
// keep them as plain state. Materials are per-object instances with named colour properties
// ("_Color", "_ColorDim", "_EmisColor"); tweens of a material colour target the material itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/GameObject.h"

namespace cc {

class Material {
 public:
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, Color c);
  bool HasProperty(const std::string& property) const;
  // Shorthand for "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  const std::vector<std::pair<std::string, Color>>& properties() const { return props_; }

 private:
  std::vector<std::pair<std::string, Color>> props_;
};

enum class MeshShape { Box, RoundedBox, Cylinder, Sphere, Quad, Disc, Capsule, Cone, Torus };

enum class ShadingMode {
  Toon,     // main colour on lit faces, "_ColorDim" on faces turned away
  Lit,      // soft diffuse
  Unlit,    // flat "_Color"
  Emissive  // "_EmisColor" glow
};

class MeshRenderer : public Behaviour<MeshRenderer> {
 public:
  MeshShape shape = MeshShape::Box;
  float rounding = 0.15f;  // RoundedBox corner radius relative to the smaller side; Torus tube ratio
  ShadingMode shading = ShadingMode::Toon;
  bool castShadow = false;  // draws a soft blob shadow on the floor under the object
  float shadowRadius = 1;
  // A detail that only shows when the object is drawn large: left out of reduced-detail frames.
  bool fineDetail = false;
  Material material;
  // Tweens of this renderer's colours target the material.
  Material* sharedTweenTarget() { return &material; }
};

// A flat quad in the object's local x-z plane (lying on the floor), size in local units.
class SpriteRenderer : public Behaviour<SpriteRenderer> {
 public:
  std::string sprite = "tile";  // tile (rounded square), arrow, circle, ring, cloud, or a named icon
  Color color = Color::White();
  Vector2 size{1, 1};
  float cornerRadius = 0.18f;  // relative to the smaller side
  int sortingOrder = 0;
  Color detailColor = Color::Clear();  // an icon's second colour; clear keeps the icon's own
};

// A two-point line strip; drawn as a thick, rounded, camera-facing line.
class LineRenderer : public Behaviour<LineRenderer> {
 public:
  Vector3 positions[2];
  Color startColor = Color::White();
  Color endColor = Color::White();
  float width = 1;
  Material material;  // "_EmisColor" glow
  void SetPosition(int index, Vector3 p) { positions[index & 1] = p; }
  Vector3 GetPosition(int index) const { return positions[index & 1]; }
};

}  // namespace cc
