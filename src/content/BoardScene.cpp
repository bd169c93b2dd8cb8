// The board of the level scene: camera, cells with their links, press targets, centres, probes, line
// segments and exit arrows, the drag plane, and the board controller.
#include "content/BoardScene.h"

#include <algorithm>
#include <cmath>

#include "board/ConnectLine.h"
#include "board/GridConnection.h"
#include "board/GridData.h"
#include "board/GridRangeCollider.h"
#include "board/InputHandler.h"
#include "content/CarScene.h"
#include "content/CloudCover.h"
#include "core/Camera.h"
#include "fx/ObjectGapAdjuster.h"
#include "hud/WideScreenFit.h"
#include "level/UIManager.h"
#include "physics/Physics.h"
#include "render/Renderers.h"

namespace cc {

namespace {
// The camera fit (docs/screens.md): on phones the board's rim stands at kBoardRimGap of the half-width from
// the centre; shorter screens (9:16, a tablet) are held at kCameraMinSize so the board fits between the top
// interface and the tutorial's guide, and screens narrower than 9:21 stop growing at kCameraMaxSize.
// Vertically the board is centred in the band between kTopReserve (the HUD down to the goal bar and the
// opponent's badge under it) and kBottomReserve (the guide), in canvas units of the 1080 x 1920 interface.
// Both keep room for the exit arrows, which stand 40 units beyond the board's base at these sizes: the top
// ones under the badge, the bottom ones over the guide's bubble. The minimum sizes make the base (894 units
// tall at size 62) fill exactly the band a 1920-unit-tall canvas leaves.
constexpr float kBoardRimGap = 0.9f;
constexpr float kArrowRise = 40;
constexpr float kTopReserve = 552 + kArrowRise + 4;     // the badge ends at 552
constexpr float kBottomReserve = 410 + kArrowRise + 4;  // the bubble's top (Tovi's antenna, at 424, is left)
constexpr float kCameraMinSize = 62.0f * 894 / (1920 - kTopReserve - kBottomReserve);
constexpr float kCameraMaxSize = 80.0f;
// A wide screen (a tablet, landscape) has the opponent's badge beside the goal bar: the band starts under the
// goal bar (414) and the exit arrows over the top row, and the board, held at a smaller size, fills it.
constexpr float kWideTopReserve = 414 + kArrowRise + 10;
constexpr float kWideCameraMinSize = 62.0f * 894 / (1920 - kWideTopReserve - kBottomReserve);
// The board's base reaches this far beyond the outer cells' edges.
constexpr float kBaseMargin = 1.2f;
// Half the base's height on a board of seven rows 9 apart, the tallest the board area holds.
constexpr float kTallestHalfHeight = 27 + 4.5f + kBaseMargin;

struct BoardFrame {
  Vector2 centre;    // x and z of the board's centre
  Vector2 halfSize;  // half the base's extent along x and z
};

BoardFrame FrameOfBoard(const BoardContent& b) {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (auto& c : b.cells) {
    minX = std::min(minX, c.position.x);
    maxX = std::max(maxX, c.position.x);
    minZ = std::min(minZ, c.position.y);
    maxZ = std::max(maxZ, c.position.y);
  }
  if (b.cells.empty()) minX = maxX = minZ = maxZ = 0;
  const float rim = b.cellSpacing * 0.5f + kBaseMargin;
  return {{(minX + maxX) / 2, (minZ + maxZ) / 2}, {(maxX - minX) / 2 + rim, (maxZ - minZ) / 2 + rim}};
}

SphereCollider* AddSphere(GameObject* o, float radius, bool trigger) {
  auto* c = o->AddComponent<SphereCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

Rigidbody* AddKinematicBody(GameObject* o) {
  auto* rb = o->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  return rb;
}
}  // namespace

void BuildCamera(World& world, LevelSceneContext& ctx) {
  const BoardFrame frame = FrameOfBoard(*ctx.board);
  GameObject* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  const Quaternion look = Quaternion::Euler(kCameraTilt, 0, 0);
  const Vector3 centre{frame.centre.x, 0, frame.centre.y};
  cam->SetRotation(look);
  cam->SetPosition(centre - (look * Vector3::Forward()) * 150.0f);
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = kCameraMinSize;
  c->nearClipPlane = 0.3f;
  c->farClipPlane = 300;
  c->backgroundColor = Color32{126, 206, 244}.ToColor();

  // The fit's reference: the right rim of the board's base.
  GameObject* rim = world.CreateObject("BoardRim");
  rim->SetPosition({frame.centre.x + frame.halfSize.x, 0, frame.centre.y});
  // The lower limits were chosen for the tallest board, seven rows; a shorter board is held at sizes as much
  // smaller, so it fills the same band. The upper limit stays: it only stops a narrow screen's view growing.
  const float heightScale = std::clamp(frame.halfSize.y / kTallestHalfHeight, 0.5f, 1.0f);
  auto* fit = cam->AddComponent<ObjectGapAdjuster>();
  fit->mainCamera = c;
  fit->targetObject = rim;
  fit->desiredGap = kBoardRimGap;
  fit->minOrthoSize = kCameraMinSize * heightScale;
  fit->maxOrthoSize = kCameraMaxSize;
  auto* framing = cam->AddComponent<VerticalFraming>();
  framing->mainCamera = c;
  framing->framedPoint = centre;
  framing->topReserve = kTopReserve;
  framing->bottomReserve = kBottomReserve;
  auto* shape = cam->AddComponent<WideScreenFit>();
  shape->fit = fit;
  shape->framing = framing;
  shape->narrowMinOrthoSize = kCameraMinSize * heightScale;
  shape->wideMinOrthoSize = kWideCameraMinSize * heightScale;
  shape->narrowTopReserve = kTopReserve;
  shape->wideTopReserve = kWideTopReserve;
  shape->Apply();
  cam->AddComponent<InterfaceFit>();
}

namespace {

// The board's flat pieces: how each is drawn. Sizes follow the board's cell spacing (below).
struct SpriteLook {
  const char* sprite;
  float corner;
  Color color;
  int order;
};
// The base: a soft rounded slab under the tiles, one piece per cell, so that the pieces of neighbouring
// cells overlap into one slab and a hole in the board shows the ground through it.
const SpriteLook kBasePiece{"tile", 0.12f, Color32{84, 96, 128}.ToColor(), -2};
// A cell's floor takes the colour of its indication (white until the board has them).
const SpriteLook kFloor{"tile", 0, Color::White(), -1};
// The arrows up, down, right, left, just outside the cell's edge, pointing off the board; an exit cell's
// marker on the edge it leads through, so exits read at a glance.
const SpriteLook kArrow{"arrow", 0, Color32{255, 255, 255}.ToColor(), 3};
const SpriteLook kExitMark{"exit", 0, Color32{255, 176, 46}.ToColor(), 1};
const Vector3 kDir[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
const float kYaw[4] = {0, 180, 90, -90};

GameObject* AddSprite(World& world, GameObject* parent, const std::string& name, const SpriteLook& look,
                      Vector2 size, Vector3 at) {
  GameObject* o = world.CreateObject(name, parent);
  o->SetLocalPosition(at);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = look.sprite;
  s->size = size;
  if (look.corner != 0) s->cornerRadius = look.corner;
  s->color = look.color;
  s->sortingOrder = look.order;
  return o;
}

// Only links meet links, probes meet centres, and cars meet cars; everything else is for rays.
void SetBoardLayers() {
  PhysicsSystem* ps = PhysicsSystem::Current();
  if (!ps) return;
  PhysicsWorld& pw = ps->physicsWorld();
  for (int a = 0; a < kLayerCount; ++a)
    for (int c = a; c < kLayerCount; ++c) pw.SetLayerCollision(a, c, false);
  pw.SetLayerCollision(Layers::kLink, Layers::kLink, true);
  pw.SetLayerCollision(Layers::kProbe, Layers::kProbe, true);
  pw.SetLayerCollision(Layers::kCar, Layers::kCar, true);
}

// The drag plane over the whole view, on a layer of its own. Its top face lies in the cells' plane, so the
// finger's point under a tilted camera is where it looks.
void BuildInputPlane(World& world, GameObject* root) {
  GameObject* plane = world.CreateObject("InputPlane", root);
  plane->SetTag("InputDetector");
  plane->SetLayer(Layers::kInputPlane);
  plane->SetLocalPosition({0, -0.1f, 0});
  plane->AddComponent<BoxCollider>()->size = {400, 0.2f, 400};
}

void BuildBase(World& world, GameObject* root, const BoardContent& b) {
  GameObject* base = world.CreateObject("BoardBase", root);
  for (size_t i = 0; i < b.cells.size(); ++i)
    AddSprite(world, base, "BasePiece_" + std::to_string(i), kBasePiece,
              Vector2{1, 1} * (b.cellSpacing + 2 * kBaseMargin),
              {b.cells[i].position.x, -0.2f, b.cells[i].position.y});
}

// The cell's press target, its link to the neighbours, and its centre with the drag probe.
void BuildCellBodies(World& world, GameObject* cellObj, GridData* grid, const BoardContent& b) {
  GameObject* press = world.CreateObject("PressTarget", cellObj);
  press->SetTag("Grid");
  press->SetLayer(Layers::kPressTarget);
  press->AddComponent<BoxCollider>()->size = {b.pressTargetSize, 1, b.pressTargetSize};

  GameObject* link = world.CreateObject("Link", cellObj);
  link->SetLayer(Layers::kLink);
  AddSphere(link, b.linkRadius, true);
  AddKinematicBody(link);
  auto* connection = link->AddComponent<GridConnection>();
  connection->parentGridData = grid;
  grid->gridConnections.push_back(connection);

  GameObject* centreHolder = world.CreateObject("Centre", cellObj);
  GameObject* centre = world.CreateObject("CentreTrigger", centreHolder);
  centre->SetTag("GridCenter");
  centre->SetLayer(Layers::kProbe);
  AddSphere(centre, b.centreRadius, true);
  GameObject* probe = world.CreateObject("Probe", centreHolder);
  probe->SetLayer(Layers::kProbe);
  AddSphere(probe, b.probeRadius, true);
  AddKinematicBody(probe);
  probe->AddComponent<GridRangeCollider>();
  grid->collisionSphere = probe;
}

// The chain's line from the cell to the probe.
void BuildCellLine(World& world, GameObject* cellObj, GridData* grid, const BoardContent& b) {
  GameObject* lineStart = world.CreateObject("LineStart", cellObj);
  grid->initLinePoint = lineStart;
  GameObject* lineObj = world.CreateObject("Line", cellObj);
  auto* lr = lineObj->AddComponent<LineRenderer>();
  lr->width = 2.2f;
  lr->SetEnabled(false);
  auto* line = lineObj->AddComponent<ConnectLine>();
  line->targetPositions = {lineStart, grid->collisionSphere.get()};
  line->lineRenderer = lr;
  line->offset = {0, 3.2f, 0};
  line->carColors = b.lineColors;
  grid->connectLine = line;
}

void BuildCellSigns(World& world, GameObject* cellObj, GridData* grid, const BoardContent& b, int kind) {
  for (int a = 0; a < 4; ++a) {
    GameObject* arrow = AddSprite(world, cellObj, "Arrow_" + std::to_string(a), kArrow, {4.2f, 3.4f},
                                  kDir[a] * (b.cellSpacing * 0.5f + 0.4f) + Vector3{0, 0.3f, 0});
    arrow->SetLocalRotation(Quaternion::Euler(0, kYaw[a], 0));
    arrow->SetActive(false);
    grid->arrowObjs.push_back(arrow);
  }
  if (kind == 0) return;
  AddSprite(world, cellObj, "ExitMark", kExitMark, {b.cellSpacing - 2.0f, 1.6f},
            kDir[kind - 1] * (b.cellSpacing * 0.5f - 0.2f) + Vector3{0, 0.05f, 0})
      ->SetLocalRotation(Quaternion::Euler(0, kYaw[kind - 1], 0));
}

GridData* BuildCell(World& world, GameObject* root, const BoardContent& b, size_t i) {
  const CellContent& cc = b.cells[i];
  GameObject* cellObj = world.CreateObject("Cell_" + std::to_string(i), root);
  cellObj->SetLocalPosition({cc.position.x, 0, cc.position.y});
  auto* grid = cellObj->AddComponent<GridData>();
  grid->gridType = static_cast<GridData::GridTypes>(cc.kind);
  grid->carLevelAtStart = cc.tutorialLevel;
  grid->carColors = b.carColors;
  for (const Color32& c : b.gridIndicationColors) grid->gridIndicationColors.push_back(c.ToColor());
  SpriteLook floor = kFloor;
  if (!grid->gridIndicationColors.empty()) floor.color = grid->gridIndicationColors[0];
  GameObject* tile =
      AddSprite(world, cellObj, "Floor", floor, {b.cellSpacing - 0.7f, b.cellSpacing - 0.7f}, {0, 0.02f, 0});
  grid->spriteRenderer = tile->GetComponent<SpriteRenderer>();
  BuildCellBodies(world, cellObj, grid, b);
  BuildCellLine(world, cellObj, grid, b);
  BuildCellSigns(world, cellObj, grid, b, cc.kind);
  return grid;
}

}  // namespace

void BuildBoard(World& world, LevelSceneContext& ctx) {
  const BoardContent& b = *ctx.board;
  SetBoardLayers();
  GameObject* root = world.CreateObject("Board");
  ctx.boardRoot = root;
  auto* handler = root->AddComponent<InputHandler>();
  handler->gridTarget = 1u << Layers::kPressTarget;
  handler->positionPanelTarget = 1u << Layers::kInputPlane;
  if (ctx.uiManager && ctx.uiManager->cloudAnim)
    if (auto* cover = ctx.uiManager->cloudAnim->gameObject()->GetComponentInChildren<CloudCover>(true))
      handler->cloudCoverSeconds = cover->formSeconds;
  BuildInputPlane(world, root);
  BuildBase(world, root, b);
  std::vector<GridData*> cells;
  for (size_t i = 0; i < b.cells.size(); ++i) {
    cells.push_back(BuildCell(world, root, b, i));
    handler->gridDatas.push_back(cells.back());
  }
  for (const auto& column : b.columns) {
    InputHandler::GridsReferences refs;
    for (int index : column) refs.grids.push_back(cells[index]);
    handler->gridsByColumn.push_back(refs);
  }
  handler->carReference = BuildCarTemplate(world, ctx);
}

}  // namespace cc
