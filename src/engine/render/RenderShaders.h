// RenderShaders: GLSL ES 3.00 sources of the programs the renderer uses (desktop GLES3 and WebGL2).
//
// [mesh]  instanced meshes: toon shading ("_Color" lit, "_ColorDim" turned away), soft rim, optional gloss,
//         a little darkening near the floor, emission on top; or unlit.
// [quad]  every flat thing: procedural shapes as signed distances with anti-aliased edges (the primitives
//         here, the game's own shapes from its ShapeArt), glyphs from the distance-field font atlas,
//         and images. Output is premultiplied alpha; an additive quad writes zero alpha so the same blend
//         adds its light. Compiled twice: with CC_RECTS_ONLY defined it draws rounded rectangles and soft
//         glows only. Those cover most of the screen (sky, board, cells, panels, the glows of the signs), and
//         GPUs without real branching (software ones, some phones) run every branch of a shader for every
//         pixel, so they get a program without the other shapes' code.
// [cover] the opaque inside of a quad, into the depth buffer alone (FrameBatches::covers).
#pragma once

#include <string>
#include <string_view>

#include "render/RenderFrame.h"

namespace cc::shaders {

// Locations 2 to 9 follow the field order of MeshInstanceData, so a change to that struct has to
// be matched here. The four model vectors are columns. Dividing a column by its squared length
// gives the inverse scale a normal needs: for an x axis stretched to (2, 0, 0) the divisor is 4
// and the column counts as (0.5, 0, 0). A column of zero length would divide by zero. The normal
// leaves here without unit length, and kMeshFragment normalises it after interpolation. The
// colours are flat because every vertex of an instance carries the same values.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iColorDim;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iExtra;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec4 vColorDim;
flat out vec4 vEmission;
flat out vec4 vExtra;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals of a scaled and rotated mesh: divide each axis by its squared scale (no shear expected).
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  vNormal = c0 * (aNormal.x / dot(c0, c0)) + c1 * (aNormal.y / dot(c1, c1)) + c2 * (aNormal.z / dot(c2, c2));
  vWorld = world.xyz;
  vColor = iColor;
  vColorDim = iColorDim;
  vEmission = iEmission;
  vExtra = iExtra;
  gl_Position = uViewProj * world;
}
)";

// Back faces flip their normal, so meshes drawn with front or no culling are lit from the side
// that is seen. uLightDir and uViewDir must have unit length, since their dot products are used as
// cosines. The rim grows with the cube: at facing 0.5 it is 0.125 of uToon.z, and half of that on
// the dark side. Gloss starts about 6 degrees from the half vector and is full within about 4.
// Darkening is strongest at world height 0 and gone at 1.1. Emission is added afterwards, so
// neither shading nor darkening dims it, but the final multiplication by alpha does.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vColorDim;
flat in vec4 vEmission;
flat in vec4 vExtra;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uViewDir;    // towards the camera
uniform vec4 uToon;       // step start, step end, rim strength, floor darkening
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 color = vColor.rgb;
  if (vExtra.y < 0.5) {
    float ndl = dot(n, uLightDir);
    float lit = smoothstep(uToon.x, uToon.y, ndl);
    color = mix(vColorDim.rgb, vColor.rgb, lit);
    float facing = clamp(dot(n, uViewDir), 0.0, 1.0);
    float rim = pow(1.0 - facing, 3.0) * uToon.z;
    color += vec3(rim) * mix(0.5, 1.0, lit);
    vec3 h = normalize(uLightDir + uViewDir);
    color += vec3(smoothstep(0.994, 0.998, dot(n, h)) * vExtra.x);
    color *= mix(1.0 - uToon.w, 1.0, smoothstep(0.0, 1.1, vWorld.y));
  }
  color += vEmission.rgb;
  fragColor = vec4(color * vColor.a, vColor.a);
}
)";

// Corners come from the low two bits of gl_VertexID, so a quad needs four vertices in strip order
// and no vertex buffer. vLocal grows with the margin while vHalf keeps the true size: with a half
// width of 10, no blur and uPixel 1, vLocal runs to 11.5 and the shape's edge stays at 10. Glyphs
// and images get no margin, as it would stretch their texture. The 1e-6 floor keeps a zero axis
// from dividing by zero. gl_InstanceID restarts at 0 in each draw, so uDepth.x must be the depth
// of that draw's own first quad. Multiplying by w cancels the perspective divide.
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec4 iCenter;
layout(location = 1) in vec4 iAxisU;
layout(location = 2) in vec4 iAxisV;
layout(location = 3) in vec4 iParams;
layout(location = 4) in vec4 iUv;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iColor2;
layout(location = 7) in vec4 iOutline;
layout(location = 8) in vec4 iClip;
uniform mat4 uViewProj;
uniform float uPixel;  // size of one screen pixel in this pass's units
uniform vec2 uDepth;   // drawn by place: the first quad's depth, the step to the next (x < 0: by position)
out vec2 vLocal;
out vec2 vUv;
out vec2 vPixel;
flat out vec4 vShape;   // kind, corner radius, outline width, unused
flat out vec2 vHalf;
flat out vec4 vParams;
flat out vec4 vColor;
flat out vec4 vColor2;
flat out vec4 vOutline;
flat out vec4 vClip;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
  vec2 halfSize = max(vec2(length(iAxisU.xyz), length(iAxisV.xyz)), vec2(1e-6));
  // Shapes grow by their blur and a pixel so soft and anti-aliased edges are not cut off.
  float margin = iCenter.w < 0.5 ? iParams.z + 1.5 * uPixel : 0.0;
  vec2 grow = (halfSize + margin) / halfSize;
  vec3 pos = iCenter.xyz + iAxisU.xyz * (corner.x * grow.x) + iAxisV.xyz * (corner.y * grow.y);
  vLocal = corner * (halfSize + margin);
  vec2 t = corner * 0.5 + 0.5;
  vUv = vec2(mix(iUv.x, iUv.z, t.x), mix(iUv.w, iUv.y, t.y));
  vPixel = pos.xy;
  vShape = vec4(iCenter.w, iAxisU.w, iAxisV.w, 0.0);
  vHalf = halfSize;
  vParams = iParams;
  vColor = iColor;
  vColor2 = iColor2;
  vOutline = iOutline;
  vClip = iClip;
  gl_Position = uViewProj * vec4(pos, 1.0);
  if (uDepth.x >= 0.0) gl_Position.z = (2.0 * (uDepth.x - float(gl_InstanceID) * uDepth.y) - 1.0) * gl_Position.w;
}
)";

// [cover] the opaque inside of a quad, written into the depth buffer only (FrameBatches::covers): the
// quad's centre and axes, its depth in the centre's w.
inline constexpr const char* kCoverVertex = R"(#version 300 es
layout(location = 0) in vec4 iCenter;
layout(location = 1) in vec4 iAxisU;
layout(location = 2) in vec4 iAxisV;
uniform mat4 uViewProj;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
  vec3 pos = iCenter.xyz + iAxisU.xyz * corner.x + iAxisV.xyz * corner.y;
  gl_Position = uViewProj * vec4(pos, 1.0);
  gl_Position.z = (2.0 * iCenter.w - 1.0) * gl_Position.w;
}
)";

// Only the depth that comes with the fragment matters. Under premultiplied blending a zero colour
// with zero alpha leaves the target as it was; with blending off and colour writes on, it would
// erase what is there. There is no discard, so every fragment of the cover counts.
inline constexpr const char* kCoverFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// The quad fragment shader in two parts: a game's shape art (ShapeArt::shader) goes between them, see
// QuadFragment.
inline constexpr const char* kQuadFragmentHead = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec2 vUv;
in vec2 vPixel;
flat in vec4 vShape;
flat in vec2 vHalf;
flat in vec4 vParams;
flat in vec4 vColor;
flat in vec4 vColor2;
flat in vec4 vOutline;
flat in vec4 vClip;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;

const vec3 kWhite = vec3(1.0);

float gAa;        // edge width in the current coordinates
vec4 gAcc;        // premultiplied result so far
int gVariant;     // which avatar or flag
vec2 gBox;        // the quad's half size in icon units

float dot2(vec2 v) { return dot(v, v); }
float sdBox(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float sdRoundBox(vec2 p, vec2 b, float r) { return sdBox(p, b - r) - r; }
float sdCircle(vec2 p, float r) { return length(p) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float sdEllipse(vec2 p, vec2 r) {
  float k0 = length(p / r);
  float k1 = length(p / (r * r));
  return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(r.x, r.y);
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float sdStar5(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdHeart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  return sqrt(min(dot2(p - vec2(0.00, 1.00)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
// Arc of radius ra and half-thickness rb, symmetric about +y, opening half-angle given by sc = (sin, cos).
float sdArc(vec2 p, vec2 sc, float ra, float rb) {
  p.x = abs(p.x);
  return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * ra) : abs(length(p) - ra)) - rb;
}
float sdRhombus(vec2 p, vec2 b) {
  p = abs(p);
  float h = clamp((-2.0 * dot(p, b) + dot(b, b)) / dot(b, b), -1.0, 1.0);
  float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
  return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
float smin(float a, float b, float k) {
  float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
  return mix(b, a, h) - k * h * (1.0 - h);
}
vec2 rot(vec2 p, float a) { float c = cos(a), s = sin(a); return vec2(c * p.x - s * p.y, s * p.x + c * p.y); }

// Paints colour c (straight alpha) over the result where d < 0.
void paint(vec3 c, float alpha, float d) {
  float a = (1.0 - smoothstep(-0.5 * gAa, 0.5 * gAa, d)) * alpha;
  gAcc = vec4(c * a, a) + gAcc * (1.0 - a);
}
void paint(vec4 c, float d) { paint(c.rgb, c.a, d); }

)";

// px is the size of a screen pixel in local units, so gAa keeps edges at least one pixel wide, or
// as wide as the blur. Art is drawn in icon units, so gAa is divided by the smaller half size: 1
// pixel at half size 20 becomes 0.05. With CC_RECTS_ONLY the kind is ignored and a shape other
// than Rect or Glow paints nothing, so such quads must stay out of those draws. For a clear fill
// with outline 2, d = -1 gives max(-1, -1), inside the band, and d = -5 gives max(-5, 3), outside.
// Both variants share closing braces, so keep them balanced in each.
inline constexpr const char* kQuadFragmentMain = R"(
void main() {
  if (vClip.z > 0.0 && (vPixel.x < vClip.x || vPixel.y < vClip.y || vPixel.x > vClip.x + vClip.z ||
                        vPixel.y > vClip.y + vClip.w)) {
    discard;
  }
  float px = 0.5 * (length(dFdx(vLocal)) + length(dFdy(vLocal)));
  int kind = int(vShape.x + 0.5);
  gAcc = vec4(0.0);
  gAa = max(px, vParams.z);

#ifdef CC_RECTS_ONLY
  {
    int shape = int(vParams.x + 0.5);
    float outline = vShape.z;
#else
  if (kind == 1) {  // Glyph
    float dist = (texture(uAtlas, vUv).r - vParams.y) * vParams.x;  // screen pixels, inside > 0
    float soft = max(1.0, vParams.z);
    float fill = clamp(dist / soft + 0.5, 0.0, 1.0);
    float w = vShape.z;
    if (w > 0.0) {
      float o = clamp((dist + w) / soft + 0.5, 0.0, 1.0) * vOutline.a;
      gAcc = vec4(vOutline.rgb * o, o);
    }
    float a = fill * vColor.a;
    gAcc = vec4(vColor.rgb * a, a) + gAcc * (1.0 - a);
  } else if (kind == 2) {  // Image
    vec4 tex = texture(uImage, vUv) * vColor;
    float r = vShape.y;
    float mask = r > 0.0 ? 1.0 - smoothstep(-0.5 * gAa, 0.5 * gAa, sdRoundBox(vLocal, vHalf, min(r, min(vHalf.x, vHalf.y)))) : 1.0;
    gAcc = vec4(tex.rgb * tex.a * mask, tex.a * mask);
  } else {
    int shape = int(vParams.x + 0.5);
    float outline = vShape.z;
#endif
    if (shape == SHAPE_Glow) {
      float k = clamp(length(vLocal / vHalf), 0.0, 1.0);
      float a = (1.0 - k) * (1.0 - k) * vColor.a;
      gAcc = vec4(vColor.rgb * a, a);
    } else if (shape == SHAPE_Rect) {
      float r = min(vShape.y, min(vHalf.x, vHalf.y));
      float d = sdRoundBox(vLocal, vHalf, r);
      vec4 fill = vColor;
      if (vColor2.a > 0.0) fill = mix(vColor2, vColor, clamp(vLocal.y / vHalf.y * 0.5 + 0.5, 0.0, 1.0));
      if (outline > 0.0) {
        // Over a clear fill only the band is drawn, so an outline can frame a hole.
        paint(vOutline, fill.a > 0.0 ? d : max(d, -(d + outline)));
        paint(fill, d + outline);
      } else {
        paint(fill, d);
      }
#ifndef CC_RECTS_ONLY
    } else if (shape == SHAPE_Circle || shape == SHAPE_Ring) {
      float t = vParams.y > 0.0 ? vParams.y : 0.16 * min(vHalf.x, vHalf.y);
      float d = shape == SHAPE_Circle ? sdEllipse(vLocal, vHalf) : abs(sdEllipse(vLocal, vHalf - 0.5 * t)) - 0.5 * t;
      if (outline > 0.0) {
        paint(vOutline, d);
        paint(vColor, d + outline);
      } else {
        paint(vColor, d);
      }
    } else if (shape == SHAPE_Line) {  // white rim, colour, a bright core
      float r = vHalf.y;
      float halfLen = max(vHalf.x - r, 0.0);
      float d = sdSegment(vLocal, vec2(-halfLen, 0.0), vec2(halfLen, 0.0)) - r;
      float t = halfLen > 0.0 ? clamp(vLocal.x / halfLen * 0.5 + 0.5, 0.0, 1.0) : 0.0;
      vec4 c = mix(vColor, vColor2, t);
      paint(kWhite, c.a, d);
      paint(c.rgb, c.a, d + r * 0.3);
      paint(mix(c.rgb, kWhite, 0.4), c.a, sdSegment(vLocal, vec2(-halfLen, r * 0.12), vec2(halfLen, r * 0.12)) - r * 0.2);
    } else {  // the game's art
      float s = min(vHalf.x, vHalf.y);
      gAa = max(px, vParams.z) / s;
      gVariant = int(vParams.y + 0.5);
      gBox = vHalf / s;
      icon(shape, vLocal / s, vColor, vColor2);
    }
#else
    }
#endif
  }
  if (vParams.w > 0.5) gAcc.a = 0.0;
  fragColor = gAcc;
}
)";

// "#define SHAPE_<name> <number>": shaders name the shapes, the numbers come from cc::Shape.
inline std::string ShapeDefine(std::string_view name, Shape shape) {
  // The number is the enumerator's position, so Glow gives "#define SHAPE_Glow 4" and reordering
  // Shape needs no edit in the shaders. The name must be spelled as the shader text spells it
  // after SHAPE_. The newline ends the directive, so several defines can be joined directly.
  return "#define SHAPE_" + std::string(name) + " " + std::to_string(static_cast<int>(shape)) + "\n";
}

// The quad fragment shader with a game's art for the shapes from kFirstArtShape on. The art is left out of
// the rectangles-only program.
inline std::string QuadFragment(std::string_view art) {
  // The order of the parts matters because GLSL needs a function declared before it is called: the
  // art uses the head's helpers such as paint and gAa, and main calls the art's icon(). Nothing
  // here defines CC_RECTS_ONLY, so the same text can serve both programs.
  std::string text = kQuadFragmentHead;
  // These are the five shapes main compares by name; the others reach icon() as a plain number. A
  // further SHAPE_ name used in kQuadFragmentMain has to be added here, or the shader won't
  // compile.
  std::string defines = ShapeDefine("Rect", Shape::Rect) + ShapeDefine("Circle", Shape::Circle) +
                        ShapeDefine("Ring", Shape::Ring) + ShapeDefine("Line", Shape::Line) +
                        ShapeDefine("Glow", Shape::Glow);
  // GLSL ES 3.00 accepts #version only on the very first line, so the defines go in right behind
  // it: the newline is at index 15 and the insertion at 16. The head must keep a newline there;
  // without one, find() returns npos, adding 1 wraps to 0, and the defines would land before
  // #version.
  text.insert(text.find('\n') + 1, defines);  // after the #version line
  // Main calls icon() under the same condition, so leaving the art out does not leave a call to an
  // undefined function.
  text += "#ifndef CC_RECTS_ONLY\n";
  // The art has to define icon() with the shape number, the position in icon units and the two
  // colours. With empty art the full program does not compile, while the rectangle program still
  // does.
  text += art;
  // The leading newline puts #endif on a line of its own even when the art does not end with one;
  // a directive must be the first thing on its line.
  text += "\n#endif\n";
  // Main stands after the #endif so that it is part of both programs; it makes its own
  // distinctions by CC_RECTS_ONLY inside.
  text += kQuadFragmentMain;
  return text;
}

}  // namespace cc::shaders
