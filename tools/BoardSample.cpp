/*
 * Fills a RenderFrame with plain draw records: meshes, shadows, sprites, lines, particles and
 * interface elements. The car meshes must be registered first, because the car draws refer to them
 * by id. The board build clears the frame, derives the camera and layout from the screen size, and
 * then walks constant tables of colour levels and chain cells, appending one car per cell. Those
 * tables are also the source of the tiles' highlights, the selection line and the exit arrow, so
 * they have to agree with each other. The shape sheet is a separate path that shares only the
 * frame and the palette-free interface calls.
 */
#include "BoardSample.h"

#include <cmath>
#include <string>

namespace cc::sample {

namespace {

// The grid spans 48 by 56 world units between the outer edges of its cells.
constexpr int kColumns = 6;
constexpr int kRows = 7;
constexpr float kSpacing = 8;

// Centres the grid on the origin by subtracting half the index range. Column 0 lands at x = (0 -
// 2.5) * 8 = -20 and column 5 at +20; rows run from z = -24 to +24.
Vector3 CellPosition(int column, int row) {
  return {(column - (kColumns - 1) * 0.5f) * kSpacing, 0, (row - (kRows - 1) * 0.5f) * kSpacing};
}

// Unclamped, so a t outside 0..1 would overshoot the two colours; the callers pass the pulse and a
// fixed 0.45.
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Leaves the shading mode at DrawMaterial's default, which is what separates it from Unlit below.
DrawMaterial Toon(Color color, Color dim, float gloss = 0) {
  DrawMaterial m;
  m.color = color;
  m.colorDim = dim;
  m.gloss = gloss;
  return m;
}

DrawMaterial Unlit(Color color) {
  DrawMaterial m;
  m.color = color;
  m.shading = Shading::Unlit;
  return m;
}

// Colour level of each cell, chosen so the chain below is one colour and neighbours vary.
constexpr int kLevels[kRows][kColumns] = {
    {1, 3, 5, 4, 2, 1},  // row 0 (nearest the player, -z)
    {4, 2, 1, 3, 5, 3},  //
    {5, 1, 4, 2, 1, 4},  //
    {3, 4, 5, 1, 3, 2},  //
    {1, 5, 2, 2, 4, 5},  //
    {2, 3, 4, 2, 1, 3},  //
    {4, 1, 3, 2, 5, 1},  // row 6 (the far edge, +z)
};
// The lit chain, in drawing order; its last cell is an exit cell leaving towards +z.
constexpr int kChain[][2] = {{2, 4}, {3, 4}, {3, 5}, {3, 6}};
// Must match the number of entries in kChain: a larger value reads past the table, a smaller one
// loses the exit cell. Entries there are {column, row}, whereas kLevels is indexed row first.
constexpr int kChainLength = 4;
// Colours the line, the dots and the tile outlines. The cars take their colour from kLevels
// instead, so this has to equal the level stored there for all four chain cells.
constexpr int kChainLevel = 2;
// A car that was just bumped and shows a sad face.
constexpr int kBumped[2] = {1, 1};

// Returns the place in the chain, or -1 for a cell outside it. The first cell gives 0, so callers
// must test for >= 0 rather than for non-zero. Cell (3, 5) gives 2.
int ChainIndex(int column, int row) {
  for (int i = 0; i < kChainLength; ++i)
    if (kChain[i][0] == column && kChain[i][1] == row) return i;
  return -1;
}

// x comes first in atan2 so that the angle is measured from +z towards +x: a step of (8, 0, 0)
// gives 90 degrees and a step along +z gives 0. Height differences are ignored.
float YawTowards(Vector3 from, Vector3 to) {
  Vector3 d = to - from;
  return std::atan2(d.x, d.z) * kRad2Deg;
}

// The part's transform is applied first and the car's second, so positions are given in car space
// (+z is the front) and follow the car's yaw.
Matrix4x4 Part(const Matrix4x4& car, Vector3 position, Vector3 scale = Vector3::One(),
               Quaternion rotation = Quaternion::Identity()) {
  return car * Matrix4x4::TRS(position, rotation, scale);
}

}  // namespace

// The ids belong to the registry passed in, so the frame must be drawn with the meshes of that
// same registry.
CarMeshes CarMeshes::Register(MeshRegistry& registry) {
  CarMeshes m;
  // Tessellation is kept modest: 42 cars of these are about 90k triangles.
  m.body = registry.Add("car.body", Meshes::RoundedBox({4.6f, 1.7f, 6.6f}, 0.75f, 3));
  m.cabin = registry.Add("car.cabin", Meshes::RoundedBox({3.8f, 1.3f, 3.7f}, 0.55f, 2));
  m.roof = registry.Add("car.roof", Meshes::RoundedBox({3.5f, 0.45f, 2.1f}, 0.2f, 1));
  m.wheel = registry.Add("car.wheel", Meshes::Cylinder(0.85f, 0.8f, 12, 0.25f, 2));
  // Slightly longer than the wheel (0.86 against 0.8), so the hub caps stand out of the tyre's end
  // faces instead of lying flush with them.
  m.hub = registry.Add("car.hub", Meshes::Cylinder(0.4f, 0.86f, 8));
  m.headlight = registry.Add("car.headlight", Meshes::Sphere(0.42f, 4, 8));
  m.taillight = registry.Add("car.taillight", Meshes::RoundedBox({0.9f, 0.42f, 0.3f}, 0.13f, 1));
  m.bumper = registry.Add("car.bumper", Meshes::RoundedBox({4.3f, 0.62f, 0.8f}, 0.28f, 1));
  return m;
}

const CarLook& CarPalette(int level) {
  static const CarLook kPalette[6] = {
      {{0.8f, 0.82f, 0.88f}, {0.55f, 0.58f, 0.66f}},  // none
      {{1.0f, 0.3f, 0.32f}, {0.76f, 0.1f, 0.25f}},    // red
      {{0.2f, 0.58f, 1.0f}, {0.1f, 0.3f, 0.82f}},     // blue
      {{0.7f, 0.4f, 1.0f}, {0.44f, 0.18f, 0.78f}},    // purple
      {{0.3f, 0.86f, 0.36f}, {0.08f, 0.58f, 0.32f}},  // green
      {{1.0f, 0.82f, 0.16f}, {0.94f, 0.5f, 0.06f}},   // yellow
  };
  // A level outside 1..5 falls back to the grey entry, so 7 or -1 never indexes past the table.
  // The table is static, which keeps the returned reference valid after the call.
  return kPalette[level >= 0 && level <= 5 ? level : 0];
}

// Only appends, so the caller clears the frame. Each car adds 17 meshes (8 for wheels and hubs, 5
// for the bodywork, 4 lamps) and one shadow; a highlight adds one more mesh and a lit car one glow
// sprite.
void AppendCar(RenderFrame& frame, const CarMeshes& meshes, int level, const CarPose& pose) {
  const CarLook& look = CarPalette(level);
  Quaternion turn = Quaternion::AngleAxis(pose.yaw, Vector3::Up());
  Matrix4x4 car = Matrix4x4::TRS(pose.position, turn, Vector3::One());
  auto add = [&](MeshId mesh, const Matrix4x4& model, const DrawMaterial& material) {
    frame.meshes.push_back({mesh, model, material});
  };

  DrawMaterial body = Toon(look.color, look.colorDim, 0.55f);
  // Only the roof uses this copy, so the pulse moves the roof's colour while the body stays
  // steady. The gloss carries over from the body.
  DrawMaterial cover = body;
  Color pulsed = look.color * Color{0.8f, 0.8f, 0.8f, 1};
  // A pulse of 0 keeps the palette colour and 1 darkens it to 80 percent; 0.5 gives 90 percent.
  // Alpha is multiplied by 1 and so is unchanged.
  cover.color = Mix(look.color, pulsed, pose.pulse);
  cover.colorDim = Mix(look.colorDim, look.colorDim * Color{0.8f, 0.8f, 0.8f, 1}, pose.pulse);
  DrawMaterial glass = Toon({0.24f, 0.3f, 0.5f}, {0.12f, 0.14f, 0.3f}, 0.9f);
  DrawMaterial tyre = Toon({0.22f, 0.23f, 0.3f}, {0.12f, 0.12f, 0.17f});
  DrawMaterial hub = Toon({0.9f, 0.92f, 0.96f}, {0.6f, 0.63f, 0.72f});
  DrawMaterial trim = Toon({0.36f, 0.38f, 0.48f}, {0.2f, 0.21f, 0.3f});

  // A quarter turn about z lays the upright cylinder along the car's x axis, so that it rolls in
  // the driving direction.
  Quaternion axle = Quaternion::AngleAxis(90, Vector3::Forward());
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      // The height of 0.85 equals the wheel's radius, which rests the tyres on the ground plane y
      // = 0.
      add(meshes.wheel, Part(car, {sx * 2.02f, 0.85f, sz * 2.15f}, Vector3::One(), axle), tyre);
      add(meshes.hub, Part(car, {sx * 2.02f, 0.85f, sz * 2.15f}, Vector3::One(), axle), hub);
    }
  add(meshes.body, Part(car, {0, 1.42f, 0}), body);
  add(meshes.bumper, Part(car, {0, 0.95f, 3.2f}), trim);
  add(meshes.bumper, Part(car, {0, 0.95f, -3.2f}), trim);
  add(meshes.cabin, Part(car, {0, 2.55f, -0.3f}), glass);
  add(meshes.roof, Part(car, {0, 3.27f, -0.65f}), cover);

  for (float sx : {-1.0f, 1.0f}) {
    // Lit lamps switch to the unlit material so that they show their full colour whichever way the
    // car faces.
    DrawMaterial head =
        pose.lit ? Unlit({1.0f, 0.98f, 0.78f}) : Toon({1.0f, 0.98f, 0.9f}, {0.75f, 0.76f, 0.8f});
    // The sphere is squashed along z to a shallow lens at the front of the body.
    add(meshes.headlight, Part(car, {sx * 1.45f, 1.62f, 3.16f}, {1.0f, 0.8f, 0.55f}), head);
    DrawMaterial tail =
        pose.lit ? Unlit({1.0f, 0.3f, 0.3f}) : Toon({0.86f, 0.2f, 0.26f}, {0.6f, 0.1f, 0.18f});
    add(meshes.taillight, Part(car, {sx * 1.5f, 1.78f, -3.26f}), tail);
  }

  if (pose.highlight) {
    DrawMaterial shell = Unlit({1, 1, 1});
    // The shell is the body mesh again, slightly enlarged about the same centre. With its front
    // faces culled, just the inner side of its far walls is drawn, which leaves a white rim around
    // the car; with them kept, the shell would cover the body.
    shell.cull = CullMode::Front;
    add(meshes.body, Part(car, {0, 1.42f, 0}, {1.12f, 1.2f, 1.08f}), shell);
  }

  ShadowDraw shadow;
  // The offset is added after the turn, in world space, so every car's shadow falls to the same
  // side whatever its yaw. It points away from the light direction set in BuildBoardFrame on both
  // x and z.
  shadow.position = pose.position + turn * Vector3{0, 0, 0} + Vector3{-0.7f, 0, -0.9f};
  shadow.size = {5.6f, 7.6f};
  shadow.yaw = pose.yaw;
  shadow.cornerRadius = 2.2f;
  shadow.opacity = 0.45f;
  shadow.softness = 1.3f;
  frame.shadows.push_back(shadow);

  if (pose.lit) {
    SpriteDraw beam;
    beam.shape = Shape::Glow;
    // The offset is turned with the car, so the glow stays ahead of its nose: at yaw 90 it lies
    // 5.6 units towards +x. The small lift keeps it off the ground plane, where the tiles lie.
    beam.position = pose.position + turn * Vector3{0, 0.02f, 5.6f};
    // The order matters: the sprite is first laid flat and then turned about the vertical to the
    // car's heading.
    beam.rotation = turn * Quaternion::Euler(90, 0, 0);
    beam.size = {6.5f, 6.0f};
    beam.color = {1.0f, 0.96f, 0.62f, 0.75f};
    frame.sprites.push_back(beam);
  }
}

void BuildBoardFrame(RenderFrame& frame, const CarMeshes& meshes, const BoardSampleOptions& options) {
  frame.Clear();
  // Both sizes must be positive, because the height divides here and the resulting aspect divides
  // again for the camera size.
  const float w = static_cast<float>(options.width), h = static_cast<float>(options.height);
  const float aspect = w / h;
  const Color chainColor = CarPalette(kChainLevel).color;

  // Camera: the board fills the width with a small margin and sits a little below the screen's centre,
  // leaving the top for the goals.
  RenderCamera& cam = frame.camera;
  cam.rotation = Quaternion::Euler(options.tilt, 0, 0);
  float halfWidth = 27.5f;
  // The orthographic size is half the visible height, so dividing by the aspect keeps the visible
  // width at 55 units on every screen. At 1080 x 2340 the size is about 59.6, and the 51.2-unit
  // board keeps a margin of 1.9 on each side.
  cam.orthographicSize = halfWidth / aspect;
  Vector3 target{0, 0, 1.5f};
  // The 150 units back do not change the scale in an orthographic view; they only place the board
  // between the clip planes. Moving the camera up by 5 percent of the visible height moves the
  // board down by as much on the screen.
  cam.position = target - cam.Forward() * 150.0f + cam.Up() * (0.05f * 2 * cam.orthographicSize);
  cam.nearClipPlane = 1;
  cam.farClipPlane = 400;
  cam.clearColor = {0.42f, 0.74f, 0.98f, 1};
  cam.clearColorBottom = {0.68f, 0.88f, 1.0f, 1};
  frame.lightDirection = {0.3f, 1.0f, 0.42f};
  frame.shadowColor = {0.14f, 0.2f, 0.44f, 1};

  // Board: a raised base with its front edge showing, then the tiles.
  const float boardW = kColumns * kSpacing + 3.2f, boardH = kRows * kSpacing + 3.2f;
  SpriteDraw base;
  base.position = {0, 0, -1.4f};
  base.size = {boardW, boardH};
  base.cornerRadius = 4.5f;
  base.color = {0.33f, 0.5f, 0.86f, 1};
  frame.sprites.push_back(base);
  // The same sprite is changed and pushed again, so size and corners carry over. The first copy
  // lies 1.4 units nearer the player and shows as a strip below this one.
  base.position = {0, 0, 0};
  base.color = {0.62f, 0.76f, 1.0f, 1};
  base.detailColor = {0.55f, 0.7f, 0.98f, 1};
  frame.sprites.push_back(base);

  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      SpriteDraw tile;
      tile.position = CellPosition(col, row);
      // Tiles are 7.1 units wide on a pitch of 8, which leaves a gap of 0.9 between neighbours.
      tile.size = {kSpacing - 0.9f, kSpacing - 0.9f};
      tile.cornerRadius = 1.7f;
      bool inChain = ChainIndex(col, row) >= 0;
      tile.color = inChain ? Color{1.0f, 0.97f, 0.74f, 1} : Color{0.97f, 0.98f, 1.0f, 1};
      tile.detailColor = inChain ? Color{1.0f, 0.88f, 0.5f, 1} : Color{0.88f, 0.92f, 1.0f, 1};
      if (inChain) {
        tile.outlineWidth = 0.45f;
        tile.outlineColor = WithAlpha(chainColor, 1);
      }
      frame.sprites.push_back(tile);
    }

  // The exit arrow beyond the chain's exit cell.
  Vector3 exitCell = CellPosition(kChain[kChainLength - 1][0], kChain[kChainLength - 1][1]);
  SpriteDraw arrowGlow;
  arrowGlow.shape = Shape::Glow;
  arrowGlow.position = exitCell + Vector3{0, 0, 8.5f};
  arrowGlow.size = {9, 9};
  arrowGlow.color = {1, 1, 1, 0.7f};
  frame.sprites.push_back(arrowGlow);
  SpriteDraw arrow;
  arrow.shape = Shape::Arrow;
  // The exit cell is at z = 24, so the arrow's centre is at 32.2. With a size of 5.2 it starts at
  // 29.6, exactly where the board's far edge ends.
  arrow.position = exitCell + Vector3{0, 0, 8.2f};
  arrow.size = {5.2f, 5.2f};
  arrow.color = Color::White();
  frame.sprites.push_back(arrow);

  // Cars.
  float pulse = 0.5f + 0.5f * std::sin(options.time * kPi * 2.0f);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) {
      CarPose pose;
      pose.position = CellPosition(col, row);
      int chain = ChainIndex(col, row);
      // Each chain car faces the next cell. The last one has none, so it aims at a point one unit
      // towards +z and gets yaw 0. The first car gets 90 and the rest 0. Cars outside the chain
      // keep the pose defaults.
      if (chain >= 0) {
        Vector3 next = chain + 1 < kChainLength ? CellPosition(kChain[chain + 1][0], kChain[chain + 1][1])
                                                : pose.position + Vector3{0, 0, 1};
        pose.yaw = YawTowards(pose.position, next);
        pose.lit = true;
        pose.highlight = true;
        pose.pulse = pulse;
      }
      AppendCar(frame, meshes, kLevels[row][col], pose);
    }

  // The selection line, one segment per chain cell, just above the roofs.
  const Vector3 lineOffset{0, 4.4f, 0};
  // Segments join neighbouring cells, so four cells give three of them; the loop stops one short
  // to keep i + 1 inside the table.
  for (int i = 0; i + 1 < kChainLength; ++i) {
    LineDraw line;
    line.start = CellPosition(kChain[i][0], kChain[i][1]) + lineOffset;
    line.end = CellPosition(kChain[i + 1][0], kChain[i + 1][1]) + lineOffset;
    line.startColor = line.endColor = chainColor;
    line.width = 1.5f;
    frame.lines.push_back(line);
  }
  for (int i = 0; i < kChainLength; ++i) {
    ParticleDraw dot;
    dot.position = CellPosition(kChain[i][0], kChain[i][1]) + lineOffset;
    dot.size = 2.6f;
    dot.color = Color::White();
    dot.shape = Shape::Circle;
    frame.particles.push_back(dot);
    // The dot is pushed twice at one spot, white first and then smaller in the chain colour, which
    // leaves a white rim. The dots also cover the joints between the line segments.
    dot.size = 1.7f;
    dot.color = chainColor;
    frame.particles.push_back(dot);
  }

  // Sparkles around the exit car.
  for (int i = 0; i < 7; ++i) {
    // The seven particles sit 0.9 radians apart, 5.4 in all, so they nearly fill a circle without
    // meeting. They turn at 1.5 radians a second, about 4.2 s a round.
    float a = options.time * 1.5f + i * 0.9f;
    ParticleDraw p;
    p.position =
        exitCell + Vector3{std::cos(a) * (4.0f + i % 3), 5.0f + (i % 2) * 1.5f, std::sin(a) * (3.0f + i % 2)};
    // The remainders vary size, height and radius without random numbers, so the same time gives
    // the same picture. Particle 4 has size 1.55, height 5 and radii 5 by 3.
    p.size = 1.2f + 0.35f * (i % 3);
    p.shape = i % 2 ? Shape::Spark : Shape::Star;
    p.color = i % 2 ? Color{1, 1, 1, 1} : Color{1.0f, 0.86f, 0.3f, 1};
    p.rotation = i * 20.0f;
    p.additive = i % 2 == 1;
    frame.particles.push_back(p);
  }

  // A bumped car shows a sad face above it.
  SpriteDraw emoji;
  emoji.layer = SpriteLayer::Overlay;
  emoji.billboard = true;
  emoji.shape = Shape::FaceSad;
  emoji.position = CellPosition(kBumped[0], kBumped[1]) + Vector3{0, 7.5f, 0};
  emoji.size = {5.0f, 5.0f};
  emoji.color = {1.0f, 0.84f, 0.24f, 1};
  frame.sprites.push_back(emoji);

  // Interface, laid out on a 540-unit-wide phone and scaled to the screen.
  UiLayer& ui = frame.ui;
  // Layout numbers below are in 540ths of the screen width: at 1080 pixels s is 2. Items hang from
  // the top or the bottom edge, so a taller screen only widens the space between them.
  const float s = w / 540.0f;
  const Color ink{0.15f, 0.2f, 0.42f, 1};
  const Color shadow{0.05f, 0.1f, 0.3f, 0.22f};
  const float top = 22 * s;

  // The call returns a reference to the element just added. Here each such element is styled
  // before the next one is added, so no reference has to outlive another add. A radius of half the
  // height (27 of 54) makes a pill.
  UiElement& levelPill = ui.RoundedRect({w * 0.5f - 92 * s, top, 184 * s, 54 * s}, Color::White(), 27 * s);
  levelPill.shadowColor = shadow;
  levelPill.shadowOffset = {0, 4 * s};
  levelPill.shadowBlur = 8 * s;
  ui.Text("Level 1", {w * 0.5f - 92 * s, top, 184 * s, 54 * s}, 30 * s, ink);

  ui.RoundedRect({16 * s, top + 8 * s, 132 * s, 40 * s}, {0.08f, 0.2f, 0.5f, 0.35f}, 20 * s);
  ui.Icon(Shape::Coin, {10 * s, top + 2 * s, 52 * s, 52 * s}, {1.0f, 0.82f, 0.2f, 1},
          {0.9f, 0.55f, 0.08f, 1});
  // The text box starts at 62, where the coin's box (10 + 52) ends.
  UiElement& coins = ui.Text("1,250", {62 * s, top + 8 * s, 80 * s, 40 * s}, 24 * s, Color::White());
  coins.shadowColor = {0.05f, 0.1f, 0.3f, 0.45f};
  coins.shadowOffset = {0, 2 * s};
  coins.shadowBlur = 1;

  UiElement& gearButton = ui.Circle({w - 44 * s, top + 27 * s}, 26 * s, Color::White());
  gearButton.shadowColor = shadow;
  gearButton.shadowOffset = {0, 4 * s};
  gearButton.shadowBlur = 8 * s;
  // Circles are placed by centre but icons by their corner, so half of 36 is taken off to centre
  // the gear on the button: 44 + 18 = 62 from the right.
  ui.Icon(Shape::Gear, {w - 62 * s, top + 9 * s, 36 * s, 36 * s}, ink);

  // Goals card: moves on the left, a slot per goal.
  UiRect card{16 * s, top + 74 * s, 508 * s, 120 * s};
  UiElement& cardBg = ui.RoundedRect(card, Color::White(), 26 * s);
  cardBg.shadowColor = shadow;
  cardBg.shadowOffset = {0, 6 * s};
  cardBg.shadowBlur = 12 * s;
  UiRect moves{card.x + 14 * s, card.y + 12 * s, 96 * s, 96 * s};
  UiElement& movesBg = ui.RoundedRect(moves, {1.0f, 0.62f, 0.22f, 1}, 22 * s);
  movesBg.detailColor = {0.98f, 0.42f, 0.16f, 1};
  ui.Text("Moves", {moves.x, moves.y + 6 * s, moves.width, 24 * s}, 17 * s, {1, 1, 1, 0.95f});
  UiElement& movesText =
      ui.Text("14", {moves.x, moves.y + 30 * s, moves.width, 60 * s}, 46 * s, Color::White());
  movesText.outlineWidth = 2.5f * s;
  movesText.outlineColor = {0.82f, 0.3f, 0.08f, 1};

  struct Goal {
    int level;
    const char* count;
    bool done;
  };
  // Level 0 stands for the star goal, not a car colour. A finished goal shows a tick, so its count
  // string is not drawn.
  const Goal goals[4] = {{0, "12", false}, {1, "8", false}, {2, "5", false}, {5, "0", true}};
  for (int i = 0; i < 4; ++i) {
    // Slots repeat every 95 units and are 86 wide, leaving gaps of 9. The fourth ends at 124 + 285
    // + 86 = 495, inside the card's 508.
    UiRect slot{card.x + 124 * s + i * 95 * s, card.y + 12 * s, 86 * s, 96 * s};
    ui.RoundedRect(slot, {0.93f, 0.95f, 1.0f, 1}, 18 * s);
    UiRect iconRect{slot.x + 19 * s, slot.y + 8 * s, 48 * s, 48 * s};
    if (goals[i].level == 0) {
      ui.Icon(Shape::Star, iconRect, {1.0f, 0.75f, 0.2f, 1});
    } else {
      ui.Icon(Shape::Car, iconRect, CarPalette(goals[i].level).color, {0.2f, 0.26f, 0.46f, 1});
    }
    if (goals[i].done) {
      UiElement& tick = ui.Circle({slot.x + slot.width / 2, slot.y + 76 * s}, 15 * s, {0.3f, 0.8f, 0.36f, 1});
      tick.outlineWidth = 2 * s;
      tick.outlineColor = Color::White();
      ui.Icon(Shape::Check, {slot.x + slot.width / 2 - 10 * s, slot.y + 66 * s, 20 * s, 20 * s},
              Color::White());
    } else {
      ui.Text(goals[i].count, {slot.x, slot.y + 58 * s, slot.width, 36 * s}, 28 * s, ink);
    }
  }

  // Opponent badge.
  UiRect badge{w - 16 * s - 170 * s, card.y + card.height + 14 * s, 170 * s, 50 * s};
  UiElement& badgeBg = ui.RoundedRect(badge, {1, 1, 1, 0.92f}, 25 * s);
  badgeBg.shadowColor = shadow;
  badgeBg.shadowOffset = {0, 3 * s};
  badgeBg.shadowBlur = 6 * s;
  UiElement& avatar = ui.Circle({badge.x + 25 * s, badge.y + 25 * s}, 20 * s, {0.55f, 0.42f, 0.95f, 1});
  avatar.outlineWidth = 2.5f * s;
  avatar.outlineColor = Color::White();
  ui.Icon(Shape::Person, {badge.x + 11 * s, badge.y + 11 * s, 28 * s, 28 * s}, Color::White());
  ui.Text("Mia", {badge.x + 52 * s, badge.y, 70 * s, 50 * s}, 22 * s, ink, TextAlign::Left);
  ui.Circle({badge.x + badge.width - 24 * s, badge.y + 25 * s}, 6 * s, {0.3f, 0.82f, 0.36f, 1});

  // Bottom buttons with a darker lip under them.
  const float buttonY = h - 40 * s - 64 * s;
  struct Button {
    float x;
    Shape icon;
    Color color, lip;
  };
  const Button buttons[2] = {
      {20 * s, Shape::Retry, {1.0f, 0.6f, 0.2f, 1}, {0.85f, 0.38f, 0.1f, 1}},
      {w - 20 * s - 64 * s, Shape::SoundOn, {0.35f, 0.62f, 1.0f, 1}, {0.18f, 0.4f, 0.86f, 1}}};
  for (const Button& b : buttons) {
    // The lip is the same square set 6 units lower and added before the face, so just a strip of
    // it shows below.
    UiElement& lip = ui.RoundedRect({b.x, buttonY + 6 * s, 64 * s, 64 * s}, b.lip, 20 * s);
    lip.shadowColor = shadow;
    lip.shadowOffset = {0, 4 * s};
    lip.shadowBlur = 6 * s;
    UiElement& face = ui.RoundedRect({b.x, buttonY, 64 * s, 64 * s}, b.color, 20 * s);
    face.detailColor = Mix(b.color, b.lip, 0.45f);
    ui.Icon(b.icon, {b.x + 14 * s, buttonY + 14 * s, 36 * s, 36 * s}, Color::White());
  }
}

void BuildShapeSheet(RenderFrame& frame, int width, int height) {
  frame.Clear();
  frame.camera.clearColor = {0.42f, 0.74f, 0.98f, 1};
  frame.camera.clearColorBottom = {0.68f, 0.88f, 1.0f, 1};
  static const char* const kNames[] = {"Rect",    "Circle",   "Ring",    "Line",  "Glow",  "Spark", "Star",
                                       "Heart",   "Check",    "Cross",   "Arrow", "Coin",  "Car",   "Gear",
                                       "SoundOn", "SoundOff", "Vibrate", "Play",  "Retry", "Gift",  "Crown",
                                       "Person",  "Cloud",    "Hand",    "Happy", "Grin",  "Love",  "Sad",
                                       "Cry",     "Angry",    "Avatar",  "Flag"};
  // Catches a missing or extra name but not a wrong order. Names are looked up by enum value, so a
  // new shape needs its name at the same place in the list.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Shape::Count));
  const int columns = 5;
  const float cell = static_cast<float>(width) / columns;
  for (int i = 0; i < static_cast<int>(Shape::Count); ++i) {
    // The integer division gives the row. At a width of 1080 a cell is 216 wide and a row 270
    // high, so shape 7 sits at x = 432, y = 290.
    float x = (i % columns) * cell, y = (i / columns) * cell * 1.25f + 20;
    // Shapes are placed row by row, so once one is too low the rest would be too, and the loop can
    // end.
    if (y + cell > height) break;
    auto shape = static_cast<Shape>(i);
    frame.ui.RoundedRect({x + 8, y + 8, cell - 16, cell * 1.25f - 16}, {1, 1, 1, 0.9f}, 24);
    UiRect r{x + cell * 0.18f, y + cell * 0.12f, cell * 0.64f, cell * 0.64f};
    // Relies on the enum order: every shape from FaceHappy to the end gets the yellow.
    Color color = shape >= Shape::FaceHappy ? Color{1.0f, 0.84f, 0.24f, 1} : Color{0.2f, 0.55f, 1.0f, 1};
    Color detail = Color::Clear();
    if (shape == Shape::Coin) color = {1.0f, 0.82f, 0.2f, 1}, detail = {0.9f, 0.55f, 0.08f, 1};
    if (shape == Shape::Hand) color = {1.0f, 0.86f, 0.72f, 1}, detail = {0.3f, 0.2f, 0.2f, 1};
    if (shape == Shape::Cloud) color = {1, 1, 1, 1}, detail = {0.7f, 0.8f, 0.95f, 1};
    UiElement& e = frame.ui.Icon(shape, r, color, detail);
    if (shape == Shape::Rect) e.cornerRadius = 24, e.outlineWidth = 6, e.outlineColor = {0.1f, 0.2f, 0.5f, 1};
    if (shape == Shape::Ring) e.thickness = 14;
    // Squeezes the icon to a strip a fifth as high. Starting 40 percent down keeps it centred: 0.4
    // + 0.1 = 0.5.
    if (shape == Shape::Line)
      e.rect.y += r.height * 0.4f, e.rect.height *= 0.2f, e.detailColor = {1, 0.3f, 0.3f, 1};
    frame.ui.Text(kNames[i], {x, y + cell * 0.8f, cell, cell * 0.3f}, cell * 0.14f, {0.15f, 0.2f, 0.42f, 1});
  }
}

}  // namespace cc::sample
