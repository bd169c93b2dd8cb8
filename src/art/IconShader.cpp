// The game's icons, emoji faces, avatars and flags: the quad shader's art for every shape from Spark on.
// Shapes are named SHAPE_<name>; IconShaderSource puts the numbers of cc::Shape in front.
#include "art/IconShader.h"

#include "art/GameArt.h"
#include "render/RenderShaders.h"

namespace cc {

namespace {

// Holds the drawing code for icons, emoji, avatars and flags as one GLSL text, which
// IconShaderSource joins to a list of shape numbers. Inside it, icon picks a branch by shape and
// stacks paint calls from back to front, so swapping two calls changes what covers what. For
// avatars and flags it sets gAlpha and passes gVariant on; avatar and flag then set gClip before
// their first paintIn, which reads both globals. Since paintIn takes max(d, gClip), a point at d =
// -0.2 but gClip = 0.1 gets 0.1 and stays uncovered. Helpers stand above their callers because
// GLSL needs a declaration before its use.
constexpr const char* kIconShader = R"(
const vec3 kRed = vec3(0.96, 0.27, 0.33);
const vec3 kTear = vec3(0.38, 0.74, 1.0);
const vec3 kTyre = vec3(0.16, 0.17, 0.22);

// Face parts shared by the emoji.
float eyes(vec2 q, vec2 at, vec2 r) { return min(sdEllipse(q - vec2(-at.x, at.y), r), sdEllipse(q - at, r)); }
float smile(vec2 q, vec2 c, float r, float open, float w) {
  return sdArc(rot(q - c, 3.14159265), vec2(sin(open), cos(open)), r, w);
}
float frown(vec2 q, vec2 c, float r, float open, float w) { return sdArc(q - c, vec2(sin(open), cos(open)), r, w); }

float cloud(vec2 q) {
  float d = smin(sdCircle(q - vec2(-0.42, -0.1), 0.36), sdCircle(q - vec2(0.06, 0.14), 0.5), 0.15);
  d = smin(d, sdCircle(q - vec2(0.5, -0.08), 0.36), 0.15);
  return smin(d, sdRoundBox(q - vec2(0.0, -0.3), vec2(0.82, 0.2), 0.2), 0.1);
}

// Avatars and flags draw inside a clip shape: paintIn covers only where gClip < 0.
float gClip;
float gAlpha;
void paintIn(vec3 c, float d) { paint(c, gAlpha, max(d, gClip)); }
void paintIn(vec3 c, float alpha, float d) { paint(c, gAlpha * alpha, max(d, gClip)); }

// Avatars: a head and shoulders on a coloured disc. Each variant is one person: skin, hair colour and
// style, top, backdrop and an accent for ties, bows and bands. Variants 0 to 2 are boys; 14 to 19 are
// meant for the player: 14 and 15 to start with, 16 to 19 the rare characters a gift unlocks (a racer with
// goggles, an astronaut in a helmet, a queen with a crown, a star in sunglasses).
const vec3 kSkinTones[5] = vec3[5](vec3(1.0, 0.87, 0.76), vec3(0.98, 0.78, 0.62), vec3(0.88, 0.64, 0.47),
                                   vec3(0.67, 0.46, 0.32), vec3(0.48, 0.32, 0.23));
const int kAvatarSkin[20] = int[20](1, 3, 4, 0, 1, 3, 2, 0, 4, 1, 2, 0, 4, 2, 1, 3, 2, 0, 4, 1);
const vec3 kAvatarHair[20] = vec3[20](
    vec3(0.40, 0.25, 0.15), vec3(0.13, 0.11, 0.11), vec3(0.12, 0.10, 0.10), vec3(0.97, 0.79, 0.40),
    vec3(0.82, 0.38, 0.18), vec3(0.14, 0.11, 0.10), vec3(0.44, 0.27, 0.17), vec3(0.93, 0.56, 0.26),
    vec3(0.16, 0.12, 0.11), vec3(0.60, 0.36, 0.21), vec3(0.22, 0.15, 0.12), vec3(0.98, 0.84, 0.52),
    vec3(0.14, 0.10, 0.09), vec3(0.52, 0.20, 0.30), vec3(0.33, 0.21, 0.13), vec3(0.20, 0.14, 0.12),
    vec3(0.86, 0.30, 0.12), vec3(0.36, 0.24, 0.16), vec3(0.10, 0.08, 0.10), vec3(0.95, 0.85, 0.60));
const vec3 kAvatarTop[20] = vec3[20](
    vec3(0.25, 0.55, 0.95), vec3(0.98, 0.55, 0.20), vec3(0.30, 0.75, 0.45), vec3(0.93, 0.35, 0.50),
    vec3(0.45, 0.75, 0.95), vec3(0.98, 0.80, 0.25), vec3(0.60, 0.40, 0.90), vec3(0.30, 0.80, 0.70),
    vec3(0.98, 0.45, 0.40), vec3(0.40, 0.60, 0.98), vec3(0.95, 0.60, 0.75), vec3(0.35, 0.70, 0.40),
    vec3(0.98, 0.70, 0.20), vec3(0.30, 0.45, 0.85), vec3(0.98, 0.50, 0.15), vec3(0.98, 0.50, 0.15),
    vec3(0.90, 0.20, 0.22), vec3(0.92, 0.94, 0.98), vec3(0.62, 0.26, 0.78), vec3(0.12, 0.12, 0.16));
const vec3 kAvatarBack[20] = vec3[20](
    vec3(0.75, 0.88, 1.00), vec3(1.00, 0.88, 0.70), vec3(0.80, 0.95, 0.80), vec3(1.00, 0.82, 0.88),
    vec3(0.85, 0.80, 1.00), vec3(0.78, 0.92, 1.00), vec3(1.00, 0.90, 0.72), vec3(0.95, 0.80, 0.95),
    vec3(0.78, 0.95, 0.92), vec3(1.00, 0.86, 0.80), vec3(0.86, 0.90, 1.00), vec3(1.00, 0.94, 0.74),
    vec3(0.84, 0.80, 0.98), vec3(0.80, 0.94, 0.86), vec3(1.00, 0.90, 0.62), vec3(0.78, 0.90, 1.00),
    vec3(1.00, 0.86, 0.62), vec3(0.22, 0.26, 0.48), vec3(0.98, 0.86, 0.96), vec3(1.00, 0.78, 0.34));
const vec3 kAvatarAccent[20] = vec3[20](
    vec3(1.0, 0.4, 0.4), vec3(1.0, 0.4, 0.4), vec3(0.2, 0.2, 0.25), vec3(0.98, 0.40, 0.60),
    vec3(0.30, 0.60, 1.00), vec3(0.98, 0.40, 0.55), vec3(0.60, 0.40, 0.90), vec3(0.30, 0.80, 0.70),
    vec3(1.00, 0.80, 0.30), vec3(0.95, 0.30, 0.45), vec3(0.25, 0.25, 0.30), vec3(0.30, 0.70, 1.00),
    vec3(1.00, 0.55, 0.20), vec3(1.00, 0.85, 0.30), vec3(0.98, 0.50, 0.15), vec3(0.98, 0.50, 0.15),
    vec3(0.30, 0.80, 1.00), vec3(1.00, 0.55, 0.20), vec3(1.00, 0.80, 0.25), vec3(0.95, 0.25, 0.45));

// Hair over the top of the head, down to the fringe height f (which may vary across the face).
float hairCap(vec2 q, float f) { return max(sdEllipse(q - vec2(0.0, 0.14), vec2(0.5, 0.54)), f - q.y); }
// Hair at the temples, above the ears.
float temples(vec2 q, float low) {
  return max(max(sdEllipse(q - vec2(0.0, 0.12), vec2(0.49, 0.54)), 0.33 - abs(q.x)), low - q.y);
}
float bow(vec2 q) {
  vec2 p = vec2(abs(q.x), q.y);
  return min(sdTriangle(p, vec2(0.0), vec2(0.17, 0.1), vec2(0.17, -0.1)) - 0.025, sdCircle(q, 0.05));
}

void avatar(int v, vec2 q) {
  gClip = sdCircle(q, 0.97);
  vec3 skin = kSkinTones[kAvatarSkin[v]];
  vec3 shade = skin * vec3(0.9, 0.8, 0.78);
  vec3 hair = kAvatarHair[v];
  vec3 hairBack = hair * 0.82;
  vec3 accent = kAvatarAccent[v];
  vec3 top = kAvatarTop[v];
  vec2 p = vec2(abs(q.x), q.y);
  bool girl = v >= 3 && v != 14 && v != 16 && v != 17;

  vec3 back = kAvatarBack[v];
  paintIn(mix(back, kWhite, 0.35 * clamp(q.y * 0.5 + 0.5, 0.0, 1.0)), gClip);
  paintIn(kWhite, 0.35, sdCircle(q - vec2(-0.5, 0.62), 0.16));

  // Hair that falls behind the head and shoulders.
  float behind = 1.0;
  if (v == 3 || v == 13 || v == 18) {
    behind = sdRoundBox(q - vec2(0.0, -0.16), vec2(0.56, 0.7), 0.42);
  } else if (v == 11) {
    behind = sdRoundBox(q - vec2(0.0, -0.16), vec2(0.56, 0.7), 0.42) + 0.035 * sin(q.y * 16.0);
  } else if (v == 6) {
    behind = max(sdRoundBox(q - vec2(0.0, 0.06), vec2(0.58, 0.5), 0.34), -0.3 - q.y);
  } else if (v == 8) {
    behind = sdRoundBox(q - vec2(0.0, -0.1), vec2(0.52, 0.62), 0.4);
    for (int k = 0; k < 9; ++k) {
      float y = 0.55 - float(k) * 0.17;
      behind = min(behind, sdCircle(p - vec2(0.52 - 0.03 * float(k % 2), y), 0.15));
    }
  } else if (v == 4) {
    behind = sdEllipse(rot(p - vec2(0.6, -0.08), 0.35), vec2(0.15, 0.3));
  } else if (v == 7) {
    behind = sdEllipse(rot(q - vec2(0.56, 0.02), -0.45), vec2(0.15, 0.36));
  } else if (v == 15) {
    behind = sdEllipse(rot(q - vec2(-0.5, 0.28), 0.9), vec2(0.14, 0.32));
  } else if (v == 12) {
    behind = sdCircle(p - vec2(0.42, 0.5), 0.24) + 0.02 * sin(atan(p.y - 0.5, p.x - 0.42) * 9.0);
  } else if (v == 5) {
    behind = sdCircle(q - vec2(0.0, 0.68), 0.2);
  }
  paintIn(hairBack, behind);
  if (v == 4) paintIn(accent, sdCircle(p - vec2(0.5, 0.16), 0.065));
  if (v == 7) paintIn(accent, sdCircle(q - vec2(0.47, 0.24), 0.06));
  if (v == 5) paintIn(accent, sdRoundBox(q - vec2(0.0, 0.52), vec2(0.13, 0.04), 0.03));

  // Shoulders in a top, neck and neckline.
  paintIn(top, sdEllipse(q - vec2(0.0, -1.04), vec2(0.76, 0.52)));
  paintIn(mix(top, kWhite, 0.25), 0.8, max(sdEllipse(q - vec2(0.0, -1.04), vec2(0.76, 0.52)) + 0.06, -q.y - 0.7));
  paintIn(shade, sdRoundBox(q - vec2(0.0, -0.43), vec2(0.13, 0.2), 0.08));
  paintIn(shade, sdEllipse(q - vec2(0.0, -0.58), vec2(0.17, 0.09)));

  // Ears and head.
  paintIn(shade, sdCircle(p - vec2(0.44, 0.06), 0.09));
  paintIn(skin, sdEllipse(q - vec2(0.0, 0.1), vec2(0.44, 0.5)));

  // Hair in front.
  float front = 1.0;
  float sweep = smoothstep(-0.44, 0.44, q.x);
  if (v == 0) {
    front = min(hairCap(q, mix(0.36, 0.2, sweep)), temples(q, 0.06));
    front = min(front, sdCircle(q - vec2(-0.14, 0.56), 0.2));
  } else if (v == 1 || v == 16) {
    front = min(hairCap(q, 0.32), temples(q, 0.1));
    for (int k = 0; k < 5; ++k) {
      float x = -0.36 + float(k) * 0.18;
      front = min(front, sdTriangle(q, vec2(x - 0.13, 0.5), vec2(x + 0.04, 0.8 - 0.06 * abs(float(k) - 2.0)),
                                    vec2(x + 0.13, 0.5)) - 0.02);
    }
  } else if (v == 2 || v == 19) {
    front = min(hairCap(q, 0.34), temples(q, 0.1));
    for (int k = 0; k < 9; ++k) {
      float a = mix(0.2, 2.94, float(k) / 8.0);
      front = min(front, sdCircle(q - vec2(0.42 * cos(a), 0.16 + 0.46 * sin(a)), 0.13));
    }
  } else if (v == 3 || v == 10 || v == 13 || v == 18) {
    float f = v == 13 ? mix(0.08, 0.38, sweep) : mix(0.4, 0.02, smoothstep(0.0, 0.42, abs(q.x)));
    front = min(hairCap(q, f), temples(q, -0.1));
  } else if (v == 4 || v == 6) {
    front = min(hairCap(q, 0.24 + 0.025 * cos(q.x * 24.0)), temples(q, -0.05));
  } else if (v == 5 || v == 7 || v == 11 || v == 15) {
    front = min(hairCap(q, v == 7 ? mix(0.16, 0.36, sweep) : mix(0.34, 0.2, sweep)), temples(q, 0.0));
  } else if (v == 8) {
    front = min(hairCap(q, 0.26 + 0.05 * abs(sin(q.x * 9.0))), temples(q, -0.1));
  } else if (v == 9) {
    front = min(hairCap(q, mix(0.34, 0.1, sweep)), temples(q, 0.04));
  } else if (v == 12) {
    front = min(hairCap(q, 0.32), temples(q, 0.08));
  } else if (v == 14 || v == 17) {
    front = temples(q, 0.04);
  }
  paintIn(hair, front);
  paintIn(mix(hair, kWhite, 0.3), 0.55, max(sdEllipse(rot(q - vec2(-0.2, 0.5), 0.5), vec2(0.12, 0.04)), front));
  if (v == 3 || v == 10) paintIn(hairBack, max(abs(q.x) - 0.012, max(0.36 - q.y, front)));

  // Braids in front of the shoulders.
  if (v == 10) {
    for (int k = 0; k < 5; ++k) paintIn(hair, sdEllipse(p - vec2(0.46, -0.02 - 0.14 * float(k)), vec2(0.085, 0.09)));
    paintIn(accent, sdCircle(p - vec2(0.46, -0.64), 0.05));
  }

  // Face.
  const vec3 kEye = vec3(0.16, 0.11, 0.1);
  paintIn(kEye, sdEllipse(p - vec2(0.165, 0.04), vec2(0.05, 0.068)));
  paintIn(kWhite, min(sdCircle(q - vec2(-0.15, 0.07), 0.02), sdCircle(q - vec2(0.18, 0.07), 0.02)));
  if (girl) paintIn(kEye, sdSegment(p, vec2(0.208, 0.085), vec2(0.235, 0.105)) - 0.01);
  paintIn(mix(hair, kEye, 0.4), sdArc(p - vec2(0.165, 0.1), vec2(sin(0.75), cos(0.75)), 0.09, 0.018));
  paintIn(vec3(1.0, 0.45, 0.5), 0.4, sdEllipse(p - vec2(0.27, -0.08), vec2(0.075, 0.045)));
  paintIn(shade, sdEllipse(q - vec2(0.0, -0.04), vec2(0.035, 0.025)));
  const vec3 kMouth = vec3(0.55, 0.2, 0.2);
  if (v == 1 || v == 4 || v == 9 || v == 12 || v == 14 || v == 16 || v == 19) {
    float mouth = max(sdCircle(q - vec2(0.0, -0.115), 0.115), q.y + 0.115);
    paintIn(kMouth, mouth);
    paintIn(vec3(1.0, 0.5, 0.55), max(sdCircle(q - vec2(0.0, -0.24), 0.08), mouth));
    paintIn(kWhite, max(mouth, -0.14 - q.y));
  } else {
    paintIn(kMouth, smile(q, vec2(0.0, -0.08), 0.12, 1.05, 0.024));
  }
  if (v == 7) {
    for (int k = 0; k < 3; ++k) paintIn(shade * 0.85, sdCircle(p - vec2(0.22 + 0.05 * float(k), -0.02 - 0.03 * float(k % 2)), 0.014));
  }

  // Extras.
  if (v == 2 || v == 10) {
    float lens = abs(sdCircle(p - vec2(0.165, 0.04), 0.11)) - 0.018;
    paintIn(vec3(0.18, 0.18, 0.24), min(lens, sdSegment(q, vec2(-0.06, 0.06), vec2(0.06, 0.06)) - 0.016));
  }
  if (v == 9) paintIn(accent, bow(rot(q - vec2(0.28, 0.5), -0.4)));
  if (v == 11 || v == 15) paintIn(accent, sdArc(q - vec2(0.0, 0.08), vec2(sin(1.05), cos(1.05)), 0.5, 0.045));
  if (v == 13) {
    vec2 c = q - vec2(0.3, 0.4);
    float petals = 1.0;
    for (int k = 0; k < 5; ++k) {
      float a = float(k) * 1.2566;
      petals = min(petals, sdCircle(c - 0.07 * vec2(cos(a), sin(a)), 0.055));
    }
    paintIn(accent, petals);
    paintIn(vec3(1.0, 0.6, 0.2), sdCircle(c, 0.035));
  }
  if (v == 6) paintIn(vec3(1.0, 0.85, 0.3), sdCircle(p - vec2(0.445, -0.05), 0.03));
  if (v == 16) {
    // Racing goggles pushed up on the forehead: a strap and two tinted lenses in chrome rims.
    paintIn(vec3(0.2, 0.2, 0.26), sdArc(q - vec2(0.0, 0.02), vec2(sin(1.2), cos(1.2)), 0.46, 0.04));
    paintIn(vec3(0.85, 0.87, 0.92), sdCircle(p - vec2(0.15, 0.36), 0.12));
    paintIn(accent, sdCircle(p - vec2(0.15, 0.36), 0.085));
    paintIn(kWhite, 0.7, sdCircle(q - vec2(-0.18, 0.39), 0.025));
  }
  if (v == 17) {
    // A space helmet: a clear visor with a shine, rimmed in white, and a little antenna light.
    float visor = sdCircle(q - vec2(0.0, 0.08), 0.64);
    paintIn(kWhite, 0.18, max(visor, -sdEllipse(q - vec2(0.0, 0.1), vec2(0.44, 0.5))));
    paintIn(vec3(0.92, 0.94, 0.98), abs(visor) - 0.055);
    paintIn(kWhite, 0.6, sdArc(rot(q - vec2(0.0, 0.08), -0.6), vec2(sin(0.5), cos(0.5)), 0.54, 0.025));
    paintIn(accent, sdCircle(q - vec2(0.34, 0.78), 0.07));
  }
  if (v == 18) {
    // A golden crown with three points and a red gem.
    vec3 gold = vec3(1.0, 0.78, 0.2);
    float crown = sdRoundBox(q - vec2(0.0, 0.5), vec2(0.3, 0.07), 0.02);
    for (int k = 0; k < 3; ++k) {
      float x = -0.22 + 0.22 * float(k);
      crown = min(crown, sdTriangle(q, vec2(x - 0.1, 0.5), vec2(x, 0.76 - 0.05 * abs(float(k) - 1.0)),
                                    vec2(x + 0.1, 0.5)) - 0.015);
    }
    paintIn(gold, crown);
    paintIn(gold * 0.85, sdRoundBox(q - vec2(0.0, 0.47), vec2(0.3, 0.025), 0.01));
    paintIn(vec3(0.9, 0.15, 0.3), sdCircle(q - vec2(0.0, 0.52), 0.045));
  }
  if (v == 19) {
    // Star sunglasses over the eyes, on a bridge.
    vec3 frame = accent;
    float lens = sdCircle(p - vec2(0.165, 0.05), 0.11);
    paintIn(frame, min(lens - 0.02, sdSegment(q, vec2(-0.06, 0.07), vec2(0.06, 0.07)) - 0.018));
    paintIn(vec3(0.12, 0.1, 0.16), lens);
    paintIn(kWhite, 0.5, sdCircle(p - vec2(0.13, 0.09), 0.025));
  }
  if (v == 14) {
    float crown = max(sdEllipse(q - vec2(0.0, 0.22), vec2(0.47, 0.42)), 0.28 - q.y);
    paintIn(accent, crown);
    paintIn(accent * 0.85, sdEllipse(q - vec2(0.2, 0.28), vec2(0.36, 0.06)));
    paintIn(kWhite, sdCircle(q - vec2(0.0, 0.65), 0.04));
    paintIn(kWhite, 0.5, max(crown, abs(q.x + 0.05) - 0.015));
  }
}

// Flags fill their rectangle; hb is the half size in the shape's units (the shorter half side is 1).
void flagBands(vec2 q, vec2 hb, bool vertical, vec3 a, vec3 b, vec3 c) {
  float t = vertical ? q.x : -q.y;
  float h = (vertical ? hb.x : hb.y) / 3.0;
  paintIn(b, gClip);
  paintIn(a, t + h);
  paintIn(c, h - t);
}
float nordic(vec2 q, vec2 hb, float w) {
  return min(abs(q.x + hb.x * 0.25) - w, abs(q.y) - w);
}

void flag(int v, vec2 q, vec2 hb) {
  gClip = sdRoundBox(q, hb, 0.14 * hb.y);
  const vec3 kBlue = vec3(0.0, 0.3, 0.62);
  const vec3 kGold = vec3(1.0, 0.8, 0.0);
  const vec3 kGreen = vec3(0.0, 0.58, 0.3);
  if (v == 0) {
    flagBands(q, hb, true, kBlue, kWhite, kRed);
  } else if (v == 1) {
    flagBands(q, hb, false, vec3(0.1), vec3(0.87, 0.0, 0.0), kGold);
  } else if (v == 2) {
    flagBands(q, hb, true, kGreen, kWhite, vec3(0.8, 0.17, 0.2));
  } else if (v == 3) {
    paintIn(kWhite, gClip);
    paintIn(vec3(0.74, 0.0, 0.18), sdCircle(q, 0.58 * hb.y));
  } else if (v == 4) {
    paintIn(vec3(0.0, 0.42, 0.66), gClip);
    paintIn(kGold, nordic(q, hb, 0.18 * hb.y));
  } else if (v == 5) {
    paintIn(kGold, gClip);
    paintIn(vec3(0.0, 0.36, 0.73), -q.y);
  } else if (v == 6) {
    paintIn(vec3(0.0, 0.61, 0.23), gClip);
    paintIn(kGold, sdRhombus(q, hb * vec2(0.84, 0.76)));
    paintIn(vec3(0.0, 0.15, 0.46), sdCircle(q, 0.44 * hb.y));
    paintIn(kWhite, max(abs(q.y - 0.12 * q.x + 0.04) - 0.05, sdCircle(q, 0.44 * hb.y)));
  } else if (v == 7) {
    float w = 2.0 * hb.y / 13.0;
    float t = mod(hb.y - q.y, 2.0 * w);
    paintIn(kWhite, gClip);
    paintIn(vec3(0.75, 0.13, 0.2), abs(t - 0.5 * w) - 0.5 * w);
    vec2 c = vec2(-hb.x + 0.4 * hb.x, hb.y - 3.5 * w);
    vec2 ch = vec2(0.4 * hb.x, 3.5 * w);
    float canton = sdBox(q - c, ch);
    paintIn(vec3(0.24, 0.23, 0.43), canton);
    vec2 g = mod(q - c + ch, vec2(0.2)) - vec2(0.1);
    paintIn(kWhite, max(sdCircle(g, 0.035), canton + 0.04));
  } else if (v == 8) {
    paintIn(vec3(0.0, 0.14, 0.49), gClip);
    float diag = min(sdSegment(q, -hb, hb), sdSegment(q, vec2(-hb.x, hb.y), vec2(hb.x, -hb.y)));
    paintIn(kWhite, diag - 0.2 * hb.y);
    paintIn(vec3(0.78, 0.06, 0.18), diag - 0.07 * hb.y);
    paintIn(kWhite, min(abs(q.x), abs(q.y)) - 0.24 * hb.y);
    paintIn(vec3(0.78, 0.06, 0.18), min(abs(q.x), abs(q.y)) - 0.14 * hb.y);
  } else if (v == 9) {
    paintIn(vec3(0.89, 0.04, 0.09), gClip);
    vec2 c = vec2(-0.3 * hb.y, 0.0);
    paintIn(kWhite, max(sdCircle(q - c, 0.5 * hb.y), -sdCircle(q - c - vec2(0.13 * hb.y, 0.0), 0.4 * hb.y)));
    paintIn(kWhite, sdStar5(rot(q - vec2(0.42 * hb.y, 0.0), 1.2), 0.2 * hb.y, 0.45));
  } else if (v == 10) {
    flagBands(q, hb, false, vec3(1.0, 0.6, 0.2), kWhite, vec3(0.07, 0.53, 0.03));
    paintIn(vec3(0.0, 0.0, 0.5), abs(sdCircle(q, 0.22 * hb.y)) - 0.035 * hb.y);
    paintIn(vec3(0.0, 0.0, 0.5), sdCircle(q, 0.06 * hb.y));
  } else if (v == 11) {
    paintIn(vec3(0.85, 0.16, 0.11), gClip);
    paintIn(kWhite, min(sdBox(q, vec2(0.5, 0.16) * hb.y), sdBox(q, vec2(0.16, 0.5) * hb.y)));
  } else if (v == 12) {
    paintIn(vec3(0.67, 0.08, 0.11), gClip);
    paintIn(vec3(0.99, 0.77, 0.0), abs(q.y) - 0.5 * hb.y);
  } else if (v == 13) {
    flagBands(q, hb, false, vec3(0.68, 0.11, 0.16), kWhite, vec3(0.13, 0.28, 0.55));
  } else if (v == 14) {
    flagBands(q, hb, false, vec3(0.45, 0.67, 0.86), kWhite, vec3(0.45, 0.67, 0.86));
    paintIn(vec3(0.98, 0.72, 0.1), sdStar5(q, 0.26 * hb.y, 0.55) - 0.02);
    paintIn(vec3(1.0, 0.82, 0.2), sdCircle(q, 0.13 * hb.y));
  } else if (v == 15) {
    float w = 2.0 * hb.y / 9.0;
    float t = mod(hb.y - q.y, 2.0 * w);
    paintIn(kWhite, gClip);
    paintIn(vec3(0.05, 0.37, 0.69), abs(t - 0.5 * w) - 0.5 * w);
    vec2 c = vec2(-hb.x + 2.5 * w, hb.y - 2.5 * w);
    paintIn(vec3(0.05, 0.37, 0.69), sdBox(q - c, vec2(2.5 * w)));
    paintIn(kWhite, max(min(abs(q.x - c.x), abs(q.y - c.y)) - 0.5 * w, sdBox(q - c, vec2(2.5 * w))));
  } else if (v == 16) {
    flagBands(q, hb, true, vec3(0.0, 0.41, 0.28), kWhite, vec3(0.81, 0.07, 0.15));
    paintIn(vec3(0.1, 0.5, 0.25), sdArc(rot(q, 3.14159), vec2(sin(1.1), cos(1.1)), 0.2 * hb.y, 0.03 * hb.y));
    paintIn(vec3(0.6, 0.4, 0.2), sdEllipse(q - vec2(0.0, 0.03 * hb.y), vec2(0.1, 0.12) * hb.y));
  } else if (v == 17) {
    paintIn(vec3(0.85, 0.15, 0.11), gClip);
    paintIn(kGold, sdStar5(q - vec2(0.0, -0.04 * hb.y), 0.55 * hb.y, 0.42));
  } else if (v == 18) {
    paintIn(kWhite, gClip);
    paintIn(vec3(0.0, 0.21, 0.5), nordic(q, hb, 0.16 * hb.y));
  } else {
    flagBands(q, hb, true, vec3(0.09, 0.61, 0.38), kWhite, vec3(1.0, 0.53, 0.24));
  }
  // A little cloth sheen and a fine edge so that white flags read on white rows.
  paintIn(kWhite, 0.22 * smoothstep(-0.2, 1.0, q.y / hb.y - 0.2 * q.x / hb.x), gClip);
  paint(vec3(0.0), gAlpha * 0.2, abs(gClip + 0.015) - 0.015);
}

void icon(int shape, vec2 q, vec4 main, vec4 detail) {
  vec3 light = mix(main.rgb, kWhite, 0.45);
  if (shape == SHAPE_Spark) {  // a four-point star with a darker rim and a white-hot core, seen on any ground
    float d = min(sdRhombus(q, vec2(0.92, 0.2)), sdRhombus(q, vec2(0.2, 0.92)));
    paint(main.rgb * 0.55, main.a, d - 0.07);
    paint(mix(main.rgb, kWhite, 0.3), main.a, d);
    paint(kWhite, main.a, sdCircle(q, 0.22));
  } else if (shape == SHAPE_Star) {
    paint(main, sdStar5(q - vec2(0.0, -0.06), 0.98, 0.5));
    paint(light, main.a * 0.55, sdStar5(q - vec2(-0.05, 0.04), 0.55, 0.5));
  } else if (shape == SHAPE_Heart) {
    vec2 p = q * vec2(0.66, 0.66) + vec2(0.0, 0.6);
    paint(main, sdHeart(p) / 0.66);
    paint(kWhite, main.a * 0.6, sdEllipse(rot(q - vec2(-0.42, 0.28), 0.6), vec2(0.1, 0.18)));
  } else if (shape == SHAPE_Check) {
    paint(main, min(sdSegment(q, vec2(-0.62, 0.02), vec2(-0.2, -0.45)), sdSegment(q, vec2(-0.2, -0.45), vec2(0.66, 0.5))) - 0.17);
  } else if (shape == SHAPE_Cross) {
    paint(main, min(sdSegment(q, vec2(-0.58), vec2(0.58)), sdSegment(q, vec2(-0.58, 0.58), vec2(0.58, -0.58))) - 0.17);
  } else if (shape == SHAPE_Arrow) {
    float head = sdTriangle(q, vec2(0.0, 0.78), vec2(-0.72, 0.02), vec2(0.72, 0.02)) - 0.1;
    float shaft = sdRoundBox(q - vec2(0.0, -0.38), vec2(0.28, 0.5), 0.1);
    paint(main, min(head, shaft));
  } else if (shape == SHAPE_Coin) {
    paint(detail, sdCircle(q, 0.98));
    paint(main, sdCircle(q - vec2(0.0, 0.04), 0.9));
    paint(detail.rgb, detail.a, abs(sdCircle(q - vec2(0.0, 0.04), 0.68)) - 0.045);
    paint(light, main.a, sdStar5(q - vec2(0.0, 0.0), 0.4, 0.5));
    paint(kWhite, main.a * 0.55, sdArc(rot(q - vec2(0.0, 0.04), 0.8), vec2(sin(0.55), cos(0.55)), 0.8, 0.05));
  } else if (shape == SHAPE_Car) {  // nose up
    vec2 w = vec2(abs(q.x), abs(q.y));
    paint(kTyre, main.a, sdRoundBox(w - vec2(0.58, 0.52), vec2(0.13, 0.22), 0.07));
    paint(main, sdRoundBox(q, vec2(0.58, 0.97), 0.4));
    paint(light, main.a, sdRoundBox(q - vec2(0.0, -0.12), vec2(0.42, 0.36), 0.16));
    paint(detail, sdRoundBox(q - vec2(0.0, 0.34), vec2(0.4, 0.13), 0.1));
    paint(detail, sdRoundBox(q - vec2(0.0, -0.6), vec2(0.36, 0.08), 0.07));
    paint(vec3(1.0, 0.95, 0.6), main.a, sdCircle(w - vec2(0.33, 0.86), 0.09));
  } else if (shape == SHAPE_Gear) {
    float a = atan(q.y, q.x);
    float sector = 6.28318530 / 8.0;
    float k = floor(a / sector + 0.5);
    vec2 p = rot(q, -k * sector);
    float tooth = sdRoundBox(p - vec2(0.78, 0.0), vec2(0.2, 0.16), 0.05);
    float d = min(sdCircle(q, 0.7), tooth);
    paint(main, max(d, -sdCircle(q, 0.28)));
  } else if (shape == SHAPE_SoundOn || shape == SHAPE_SoundOff) {
    float body = sdRoundBox(q - vec2(-0.5, 0.0), vec2(0.2, 0.24), 0.06);
    float cone = sdTriangle(q, vec2(-0.42, 0.0), vec2(0.08, 0.62), vec2(0.08, -0.62)) - 0.05;
    paint(main, min(body, cone));
    if (shape == SHAPE_SoundOn) {
      vec2 p = rot(q - vec2(0.02, 0.0), 1.5707963);
      vec2 sc = vec2(sin(0.75), cos(0.75));
      paint(main, min(sdArc(p, sc, 0.42, 0.07), sdArc(p, sc, 0.72, 0.07)));
    } else {
      vec2 p = q - vec2(0.55, 0.0);
      paint(main, min(sdSegment(p, vec2(-0.25), vec2(0.25)), sdSegment(p, vec2(-0.25, 0.25), vec2(0.25, -0.25))) - 0.08);
    }
  } else if (shape == SHAPE_Vibrate) {
    paint(main, sdRoundBox(q, vec2(0.32, 0.6), 0.1));
    paint(detail, sdRoundBox(q - vec2(0.0, 0.04), vec2(0.22, 0.44), 0.04));
    vec2 p = vec2(abs(q.x), q.y);
    float z = min(min(sdSegment(p, vec2(0.55, 0.4), vec2(0.7, 0.2)), sdSegment(p, vec2(0.7, 0.2), vec2(0.55, 0.0))),
                  min(sdSegment(p, vec2(0.55, 0.0), vec2(0.7, -0.2)), sdSegment(p, vec2(0.7, -0.2), vec2(0.55, -0.4))));
    paint(main, z - 0.06);
  } else if (shape == SHAPE_Play) {
    paint(main, sdTriangle(q, vec2(-0.42, -0.66), vec2(0.7, 0.0), vec2(-0.42, 0.66)) - 0.1);
  } else if (shape == SHAPE_Retry) {
    vec2 p = rot(q, 0.75);
    vec2 sc = vec2(sin(2.5), cos(2.5));
    float ring = sdArc(p, sc, 0.58, 0.13);
    vec2 tip = vec2(sin(0.75 + 0.64), cos(0.75 + 0.64)) * 0.58;
    vec2 along = normalize(vec2(-tip.y, tip.x));
    float head = sdTriangle(q, tip + tip * 0.55, tip - tip * 0.55, tip - along * 0.4) - 0.03;
    paint(main, min(ring, head));
  } else if (shape == SHAPE_Gift) {
    paint(main, sdRoundBox(q - vec2(0.0, -0.32), vec2(0.72, 0.58), 0.1));
    paint(light, main.a, sdRoundBox(q - vec2(0.0, 0.28), vec2(0.84, 0.2), 0.08));
    paint(detail, sdBox(q - vec2(0.0, -0.22), vec2(0.14, 0.68)));
    vec2 p = vec2(abs(q.x), q.y);
    paint(detail, abs(sdEllipse(rot(p - vec2(0.24, 0.64), 0.5), vec2(0.22, 0.14))) - 0.07);
  } else if (shape == SHAPE_Crown) {
    float band = sdBox(q - vec2(0.0, -0.4), vec2(0.75, 0.28));
    float t1 = sdTriangle(q, vec2(-0.75, -0.2), vec2(-0.78, 0.5), vec2(-0.2, -0.2));
    float t2 = sdTriangle(q, vec2(-0.42, -0.2), vec2(0.0, 0.64), vec2(0.42, -0.2));
    float t3 = sdTriangle(q, vec2(0.2, -0.2), vec2(0.78, 0.5), vec2(0.75, -0.2));
    float d = min(band, min(t1, min(t2, t3))) - 0.05;
    paint(main, d);
    vec2 p = vec2(abs(q.x), q.y);
    paint(main, min(sdCircle(p - vec2(0.78, 0.55), 0.13), sdCircle(q - vec2(0.0, 0.7), 0.13)));
    paint(detail, min(sdCircle(q - vec2(0.0, -0.4), 0.12), sdCircle(p - vec2(0.45, -0.4), 0.09)));
  } else if (shape == SHAPE_Person) {
    paint(main, sdCircle(q - vec2(0.0, 0.36), 0.34));
    paint(main, max(sdEllipse(q - vec2(0.0, -0.66), vec2(0.66, 0.5)), -(q.y + 0.9)));
  } else if (shape == SHAPE_Cloud) {  // with a soft underside in the detail colour
    paint(detail, cloud(q - vec2(0.0, -0.07)));
    paint(main, cloud(q));
  } else if (shape == SHAPE_Hand) {  // pointing up
    float finger = sdRoundBox(q - vec2(-0.12, 0.3), vec2(0.15, 0.55), 0.15);
    float palm = sdRoundBox(q - vec2(0.08, -0.42), vec2(0.42, 0.42), 0.22);
    float knuckles = min(sdCircle(q - vec2(0.22, -0.02), 0.14), sdCircle(q - vec2(0.46, -0.08), 0.13));
    float thumb = sdRoundBox(rot(q - vec2(-0.4, -0.32), -0.6), vec2(0.12, 0.26), 0.12);
    float d = min(min(finger, palm), min(knuckles, thumb));
    paint(detail, d - 0.07);
    paint(main, d);
  } else if (shape >= SHAPE_FaceHappy && shape <= SHAPE_FaceAngry) {  // Faces
    vec3 face = main.rgb;
    if (shape == SHAPE_FaceAngry) face = mix(main.rgb, vec3(1.0, 0.36, 0.2), smoothstep(-0.2, 0.9, q.y));
    paint(detail.rgb, main.a * 0.25, sdCircle(q - vec2(0.0, -0.04), 0.98));
    paint(face, main.a, sdCircle(q, 0.94));
    paint(kWhite, main.a * 0.35, sdEllipse(rot(q - vec2(-0.45, 0.5), 0.7), vec2(0.13, 0.22)));
    if (shape == SHAPE_FaceHappy) {
      paint(detail, eyes(q, vec2(0.32, 0.22), vec2(0.11, 0.17)));
      paint(detail, smile(q, vec2(0.0, 0.02), 0.5, 1.0, 0.075));
    } else if (shape == SHAPE_FaceGrin) {
      paint(detail, frown(q, vec2(-0.33, 0.18), 0.17, 1.2, 0.065));
      paint(detail, frown(q, vec2(0.33, 0.18), 0.17, 1.2, 0.065));
      float mouth = max(sdCircle(q - vec2(0.0, -0.08), 0.52), q.y + 0.08);
      paint(detail, mouth);
      paint(kRed, main.a, max(sdCircle(q - vec2(0.0, -0.55), 0.25), mouth));
    } else if (shape == SHAPE_FaceLove) {
      vec2 p = vec2(abs(q.x), q.y) - vec2(0.34, 0.12);
      paint(kRed, main.a, sdHeart(p * 3.6 + vec2(0.0, 0.55)) / 3.6);
      paint(detail, smile(q, vec2(0.0, 0.0), 0.46, 1.0, 0.07));
    } else if (shape == SHAPE_FaceSad) {
      paint(detail, eyes(q, vec2(0.32, 0.16), vec2(0.1, 0.14)));
      vec2 p = vec2(abs(q.x), q.y);
      paint(detail, sdSegment(p, vec2(0.18, 0.5), vec2(0.46, 0.4)) - 0.05);
      paint(detail, frown(q, vec2(0.0, -0.68), 0.4, 0.85, 0.075));
    } else if (shape == SHAPE_FaceCry) {
      paint(detail, smile(q, vec2(-0.32, 0.26), 0.16, 1.2, 0.06));
      paint(detail, smile(q, vec2(0.32, 0.26), 0.16, 1.2, 0.06));
      paint(detail, sdEllipse(q - vec2(0.0, -0.42), vec2(0.28, 0.2)));
      vec2 p = vec2(abs(q.x), q.y);
      paint(kTear, main.a, sdEllipse(p - vec2(0.36, -0.12), vec2(0.1, 0.24)));
    } else {  // FaceAngry
      vec2 p = vec2(abs(q.x), q.y);
      paint(detail, sdSegment(p, vec2(0.14, 0.36), vec2(0.5, 0.5)) - 0.07);
      paint(detail, eyes(q, vec2(0.3, 0.14), vec2(0.1, 0.11)));
      paint(detail, frown(q, vec2(0.0, -0.7), 0.42, 0.7, 0.08));
    }
  } else if (shape == SHAPE_Avatar) {
    gAlpha = main.a;
    avatar(gVariant, q);
  } else if (shape == SHAPE_Flag) {
    gAlpha = main.a;
    flag(gVariant, q, gBox);
  }
}

)";

}  // namespace

// Builds a fresh string on each call and compiles nothing, so a mistake in the GLSL shows up only
// when the shader itself is compiled. The text leans on names it does not declare, such as paint,
// rot, the sd functions, kWhite, gVariant and gBox, so their declarations have to come earlier in
// the finished shader. An avatar's gVariant must lie in 0 to 19, since avatar indexes tables of 20
// entries with it unchecked; a new avatar needs an entry in every one of them. A flag is more
// forgiving: whatever is not 0 to 18 draws the last tricolour.
std::string IconShaderSource() {
  // Starts empty and collects the shape numbers first, since icon compares its shape argument with
  // those names and GLSL must know them by then.
  std::string text;
  // Takes the numbers from the C++ table instead of writing them again in GLSL, so both sides
  // agree when a shape is renumbered. Every SHAPE_ name that icon tests needs an entry here, or
  // the shader fails to compile on an unknown identifier. The order of the numbers matters for the
  // faces: icon accepts the whole range from FaceHappy to FaceAngry and treats whatever it does
  // not match by name as FaceAngry. If FaceHappy were 40 and FaceAngry 45, a new shape numbered 43
  // would come out as an angry face unless it had its own test.
  for (const ArtShapeName& s : kArtShapeNames) text += shaders::ShapeDefine(s.name, s.shape);
  // The raw string opens with a line break right after its parenthesis, so the first GLSL constant
  // begins on a line of its own and cannot run into the last shape definition. The sum makes a new
  // string and leaves the constant text untouched, ready for the next call.
  return text + kIconShader;
}

}  // namespace cc
