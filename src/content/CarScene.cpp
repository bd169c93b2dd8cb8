// The car template of the level scene and its five models, one per colour level: a rounded body, a
// cabin cover, glass, wheels that turn when the car drives out, lights and a highlight for the chain
// look, an emoji holder above the car, and the spark emitter cloned at impact points.
#include "content/CarScene.h"

#include <cmath>

#include "audio/AudioSource.h"
#include "cars/CarMovement.h"
#include "cars/CarReferences.h"
#include "content/SceneSprites.h"
#include "core/ClipPlayer.h"
#include "fx/EmojiManager.h"
#include "fx/PresetAnimations.h"
#include "physics/Physics.h"
#include "render/ParticleSystem.h"
#include "render/Renderers.h"

namespace cc {

namespace {
// Car proportions in world units (a cell is 9 across).
constexpr float kBodyW = 5.0f, kBodyL = 7.6f, kBodyH = 1.9f;
// The bump emoji: in the 4-unit gap between two cars of a row (cells 9 apart), clear of both bodies.
constexpr float kEmojiSide = 4.5f, kEmojiSize = 3.2f;
constexpr float kWheelR = 1.0f, kWheelW = 0.8f;
constexpr int kTreads = 8;

MeshRenderer* AddMesh(World& world, GameObject* parent, const std::string& name, MeshShape shape, Vector3 pos,
                      Vector3 scale, Color color, Color shade, ShadingMode mode = ShadingMode::Toon,
                      float rounding = 0.25f) {
  GameObject* o = world.CreateObject(name, parent);
  o->SetLocalPosition(pos);
  o->SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->shape = shape;
  r->rounding = rounding;
  r->shading = mode;
  r->material.SetColor("_Color", color);
  r->material.SetColor("_ColorDim", shade);
  return r;
}

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Lighten(Color c, float f) {
  return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

// A mesh of the car model, under the model (or under its "Lights", which glow in the chain and on the way
// out).
struct MeshRow {
  const char* name;
  bool light;
  MeshShape shape;
  Vector3 at;
  Vector3 scale;
  Color color;
  Color shade;
  ShadingMode mode;
  float rounding;
};
constexpr float kCabinY = kWheelR * 0.9f + kBodyH;  // the top of the body
constexpr float kLampY = kCabinY - 0.05f;
const Color kGlass = Color32{52, 72, 104}.ToColor();
// Glass: front and rear windows on the cabin.
const MeshRow kCarMeshes[] = {
    {"Windshield",
     false,
     MeshShape::RoundedBox,
     {0, kCabinY + 0.75f, 1.35f},
     {kBodyW * 0.7f, 1.0f, 0.5f},
     kGlass,
     Shade(kGlass, 0.7f),
     ShadingMode::Lit,
     0.3f},
    {"RearWindow",
     false,
     MeshShape::RoundedBox,
     {0, kCabinY + 0.75f, -2.35f},
     {kBodyW * 0.66f, 0.9f, 0.4f},
     kGlass,
     Shade(kGlass, 0.7f),
     ShadingMode::Lit,
     0.3f},
};
// Each side's head and tail light; a bloom round each lamp, over everything, reads as light even on the
// bright floor.
struct BloomRow {
  const char* name;
  Vector3 at;
  Color32 color;
  float size;
};
// Each side's lamp housings (always there) and the lights over them.
struct LightSide {
  MeshRow headHousing, tailHousing;
  MeshRow head, tail;
  BloomRow headBloom, tailBloom;
};
LightSide Side(float s) {
  return {{"HeadLamp",
           false,
           MeshShape::RoundedBox,
           {s * 1.55f, kLampY, kBodyL * 0.5f - 0.35f},
           {1.2f, 0.2f, 0.55f},
           Color32{226, 230, 238}.ToColor(),
           Color32{170, 176, 190}.ToColor(),
           ShadingMode::Lit,
           0.4f},
          {"TailLamp",
           false,
           MeshShape::RoundedBox,
           {s * 1.65f, kLampY, -kBodyL * 0.5f + 0.3f},
           {1.0f, 0.2f, 0.45f},
           Color32{150, 40, 48}.ToColor(),
           Color32{110, 30, 36}.ToColor(),
           ShadingMode::Lit,
           0.4f},
          {"Head",
           true,
           MeshShape::RoundedBox,
           {s * 1.55f, kLampY + 0.06f, kBodyL * 0.5f - 0.33f},
           {1.3f, 0.22f, 0.62f},
           Color32{255, 251, 222}.ToColor(),
           Color32{255, 236, 160}.ToColor(),
           ShadingMode::Emissive,
           0.4f},
          {"Tail",
           true,
           MeshShape::RoundedBox,
           {s * 1.65f, kLampY + 0.06f, -kBodyL * 0.5f + 0.28f},
           {1.1f, 0.22f, 0.5f},
           Color32{255, 64, 64}.ToColor(),
           Color32{230, 40, 40}.ToColor(),
           ShadingMode::Emissive,
           0.4f},
          {"HeadBloom", {s * 1.55f, kLampY + 0.3f, kBodyL * 0.5f + 0.1f}, {255, 236, 150, 235}, 3.0f},
          {"TailBloom", {s * 1.65f, kLampY + 0.3f, -kBodyL * 0.5f - 0.1f}, {255, 60, 60, 200}, 2.4f}};
}
const LightSide kLightSides[] = {Side(-1), Side(1)};

MeshRenderer* AddMesh(World& world, GameObject* parent, const MeshRow& m) {
  return AddMesh(world, parent, m.name, m.shape, m.at, m.scale, m.color, m.shade, m.mode, m.rounding);
}

// Body and cabin cover share the paint; the cover is what pulses.
void BuildBody(World& world, GameObject* model, CarReferences* refs, Color main, Color shade) {
  auto* body = AddMesh(world, model, "Body", MeshShape::RoundedBox, {0, kWheelR * 0.9f + kBodyH * 0.5f, 0},
                       {kBodyW, kBodyH, kBodyL}, main, shade);
  body->castShadow = true;
  body->shadowRadius = 4.6f;
  refs->bodyMeshRenderer = body;
  refs->coverMeshRenderer =
      AddMesh(world, model, "Cover", MeshShape::RoundedBox, {0, kCabinY + 0.7f, -0.5f},
              {kBodyW * 0.82f, 1.5f, kBodyL * 0.52f}, main, shade, ShadingMode::Toon, 0.35f);
  for (const MeshRow& m : kCarMeshes) AddMesh(world, model, m);
}

// Wheels: each on a hub object whose preset spins it about the axle once the car drives out.
void BuildWheels(World& world, GameObject* model, CarReferences* refs) {
  const Color tyre = Color32{46, 48, 58}.ToColor();
  const Color tread = Color32{98, 102, 116}.ToColor();
  const float wx = kBodyW * 0.5f - 0.15f, wz = kBodyL * 0.5f - 1.5f;
  const Vector3 wheelPos[4] = {
      {-wx, kWheelR, wz}, {wx, kWheelR, wz}, {-wx, kWheelR, -wz}, {wx, kWheelR, -wz}};
  for (int i = 0; i < 4; ++i) {
    GameObject* hub = world.CreateObject("Wheel_" + std::to_string(i), model);
    hub->SetLocalPosition(wheelPos[i]);
    auto* spin = hub->AddComponent<PresetAnimations>();
    spin->animationType = PresetAnimations::AnimationType::RotationLoop;
    spin->targetRotation = {360, 0, 0};
    spin->duration = 0.35f;
    spin->easeType = Ease::Linear;
    spin->loopType = LoopType::Restart;
    spin->SetEnabled(false);
    refs->wheelAnimations.push_back(spin);
    auto* w = AddMesh(world, hub, "Tyre", MeshShape::Cylinder, {}, {kWheelW, kWheelR * 2, kWheelR * 2}, tyre,
                      Shade(tyre, 0.6f));
    w->gameObject()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    AddMesh(world, hub, "Rim", MeshShape::Cylinder, {wheelPos[i].x > 0 ? 0.08f : -0.08f, 0, 0},
            {kWheelW * 1.02f, kWheelR * 1.0f, kWheelR * 1.0f}, Color32{220, 224, 232}.ToColor(),
            Color32{150, 156, 170}.ToColor())
        ->gameObject()
        ->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // Tread blocks round the tyre: from above they are what shows the wheel turning.
    for (int k = 0; k < kTreads; ++k) {
      const float a = 360.0f * static_cast<float>(k) / kTreads;
      auto* t =
          AddMesh(world, hub, "Tread", MeshShape::Box,
                  {0, 0.97f * kWheelR * std::cos(a * kDeg2Rad), 0.97f * kWheelR * std::sin(a * kDeg2Rad)},
                  {kWheelW * 0.9f, 0.1f, 0.3f}, tread, Shade(tread, 0.7f));
      t->gameObject()->SetLocalRotation(Quaternion::Euler(-a, 0, 0));
      t->fineDetail = k % 2 == 1;  // small on screen, every other block still shows the wheel turning
    }
  }
}

// The lamps' housings, and the lights over them with a spill of light on the floor ahead of the car.
void BuildLamps(World& world, GameObject* model, CarReferences* refs) {
  for (const LightSide& side : kLightSides)
    for (const MeshRow& m : {side.headHousing, side.tailHousing}) AddMesh(world, model, m);
  GameObject* lights = world.CreateObject("Lights", model);
  for (const LightSide& side : kLightSides) {
    AddMesh(world, lights, side.head);
    AddMesh(world, lights, side.tail);
    for (const BloomRow& b : {side.headBloom, side.tailBloom})
      AddSprite(world, lights, b.name, "glow", b.at, {b.size, b.size}, b.color.ToColor(), 12);
  }
  lights->SetActive(false);
  refs->carLights = lights;
}

// Highlight: a ring in the car's own colour on the floor round the car, over a soft white halo.
void BuildHighlight(World& world, GameObject* model, CarReferences* refs, Color main) {
  GameObject* highlight = AddSprite(world, model, "Highlight", "glow", {}, {10.5f, 10.5f},
                                    Color32{255, 255, 255, 255}.ToColor(), 2)
                              ->gameObject();
  highlight->SetLocalPosition({0, 0.08f, 0});
  AddSprite(world, highlight, "Ring", "ring", {}, {9.0f, 9.0f}, Lighten(main, 0.15f), 3);
  highlight->SetActive(false);
  refs->hightLight = highlight;
}

// The engine-start clip: a small bounce of the body.
void AddEngineStart(GameObject* model, CarReferences* refs) {
  auto* clip = model->AddComponent<ClipPlayer>();
  AnimationClip start;
  start.name = "CarEngineStart";
  start.length = 0.3f;
  start.tracks.push_back(ClipTrack{"Body",
                                   ClipProperty::LocalScale,
                                   {{0, {kBodyW, kBodyH, kBodyL}},
                                    {0.1f, {kBodyW * 1.03f, kBodyH * 0.9f, kBodyL * 1.02f}},
                                    {0.2f, {kBodyW * 0.99f, kBodyH * 1.05f, kBodyL}},
                                    {0.3f, {kBodyW, kBodyH, kBodyL}}}});
  clip->clips.push_back(start);
  refs->carAnimation = clip;
}

// Emoji holder above the car, facing the camera: high over the roof and set back, so that seen down the
// camera's tilt it sits level with this car's body, in the gap beside it (half a cell over, where no car
// stands), so that it never hides a car's colour while the player looks for the next chain.
void BuildEmojiHolder(World& world, GameObject* model, CarReferences* refs) {
  GameObject* holder = world.CreateObject("Emoji", model);
  holder->SetLocalPosition({kEmojiSide, 6.0f, -1.5f});
  holder->SetLocalScale(Vector3::Zero());
  auto* emoji = holder->AddComponent<EmojiManager>();
  emoji->animationParent = holder;
  for (int happy = 1; happy >= 0; --happy)
    for (int k = 0; k < 3; ++k) {
      const std::string sprite = std::string(happy ? "emoji_happy_" : "emoji_sad_") + std::to_string(k);
      GameObject* e =
          AddSprite(world, holder, std::string(happy ? "Happy_" : "Sad_") + std::to_string(k), sprite, {},
                    {kEmojiSize, kEmojiSize}, Color32{255, 206, 60}.ToColor(), 20)  // the face
              ->gameObject();
      e->SetActive(false);
      (happy ? emoji->winEmojis : emoji->loseEmojis).push_back(e);
    }
  refs->emojiManager = emoji;
}

GameObject* BuildCarModel(World& world, GameObject* parent, int level, Color32 paint) {
  GameObject* model = world.CreateObject("CarModel_L" + std::to_string(level), parent);
  auto* refs = model->AddComponent<CarReferences>();
  refs->mutiplierColor = Color32{238, 214, 176, 255};  // the cover warms and dims at the peak of the pulse
  const Color main = paint.ToColor();
  BuildBody(world, model, refs, main, Shade(main, 0.62f));
  BuildWheels(world, model, refs);
  BuildLamps(world, model, refs);
  BuildHighlight(world, model, refs, main);
  AddEngineStart(model, refs);
  BuildEmojiHolder(world, model, refs);
  return model;
}
void AddCarSounds(GameObject* car, CarMovement* movement) {
  auto* engine = car->AddComponent<AudioSource>();
  engine->sourceName = "engineAudioSource";
  engine->clip = AudioSource::Clip("carEngineSound");
  engine->loop = true;
  movement->engineAudioSource = engine;
  auto* other = car->AddComponent<AudioSource>();
  other->sourceName = "otherAudioSource";
  other->SetVolume(0.9f);
  movement->otherAudioSource = other;
  movement->wrongCarSelectionSound = AudioSource::Clip("wrongCarSelectionSound");
  movement->carMetalImpactSounds = AudioSource::ClipList("carMetalImpactSounds");
}

// Sparks: the emitter object is cloned at each contact point; its glow rides along as a child.
void BuildSparks(World& world, GameObject* car, CarMovement* movement) {
  GameObject* sparkObj = world.CreateObject("Sparks", car);
  auto* sparks = sparkObj->AddComponent<ParticleSystem>();
  sparks->shape = ParticleShape::Spark;
  sparks->burstCount = 22;
  sparks->startSpeed = 28;
  sparks->startSpeedVariation = 0.5f;
  sparks->startLifetime = 0.4f;
  sparks->startSize = 2.0f;
  sparks->startSizeVariation = 0.35f;
  sparks->drag = 5;
  sparks->emitDirection = {0, 1, 0};  // a fountain over the roofs, spreading out
  sparks->coneAngle = 90;
  sparks->duration = 0.1f;
  GameObject* glowObj = world.CreateObject("Glow", sparkObj);
  auto* glow = glowObj->AddComponent<ParticleSystem>();
  glow->shape = ParticleShape::Glow;
  glow->burstCount = 1;
  glow->startSpeed = 0;
  glow->startSpeedVariation = 0;
  glow->startSize = 7;
  glow->startSizeVariation = 0;
  glow->startLifetime = 0.3f;
  glow->duration = 0.1f;
  sparkObj->SetActive(false);
  movement->sparkParticles = sparks;
  movement->sparkGlowParticle = glow;
}

}  // namespace

GameObject* BuildCarTemplate(World& world, LevelSceneContext& ctx) {
  const BoardContent& b = *ctx.board;
  GameObject* carsRoot = world.CreateObject("Cars");
  GameObject* modelsRoot = world.CreateObject("CarModels");
  modelsRoot->SetActive(false);

  GameObject* car = world.CreateObject("Car", carsRoot);
  car->SetTag("Car");
  car->SetLayer(Layers::kCar);
  auto* movement = car->AddComponent<CarMovement>();
  // The body that reports bumps. It is longer than the model, almost a whole cell (9): a car the board
  // drives touches its resting neighbours when a refill arrival overshoots its cell towards the car below
  // (OutBack; a one-cell slide overshoots by a third of a unit), or when a leaving car swings round a
  // corner of its path. It stays narrow enough that a car driving straight past a row never touches it,
  // and resting cars never touch each other. Kinematic: the board moves it by tweens; contacts between
  // two kinematic bodies are reported.
  auto* box = car->AddComponent<BoxCollider>();
  box->size = {6.4f, 3.0f, 8.8f};
  box->center = {0, 1.8f, 0};
  auto* rb = car->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;

  AddCarSounds(car, movement);
  BuildSparks(world, car, movement);

  movement->carsModel.resize(6);
  for (int level = 1; level <= 5; ++level)
    movement->carsModel[level] = BuildCarModel(world, modelsRoot, level, b.carColors[level]);
  // A tutorial cell left at None still needs a model: a neutral grey car.
  movement->carsModel[0] = BuildCarModel(world, modelsRoot, 0, Color32{200, 204, 214});
  car->SetActive(false);
  ctx.carTemplate = car;
  return car;
}

}  // namespace cc
