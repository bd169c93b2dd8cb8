// The car template of the level scene and its five models, one per colour level: a rounded body, a
// cabin cover, glass, wheels that turn when the car drives out, lights and a highlight for the chain
// look, an emoji holder above the car, and the spark emitter cloned at impact points.
#include "cars/CarMovement.h"
#include "cars/CarReferences.h"
#include "content/LevelScene.h"
#include "fx/EmojiManager.h"
#include "fx/PresetAnimations.h"
#include "platform/AudioSource.h"
#include "platform/ClipPlayer.h"
#include "platform/ParticleSystem.h"
#include "platform/Physics.h"
#include "platform/Renderers.h"

namespace cc {

namespace {
// Car proportions in world units (a cell is 9 across).
constexpr float kBodyW = 5.0f, kBodyL = 7.6f, kBodyH = 1.9f;
constexpr float kWheelR = 1.0f, kWheelW = 0.8f;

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

GameObject* BuildCarModel(World& world, GameObject* parent, int level, Color32 paint) {
  GameObject* model = world.CreateObject("CarModel_L" + std::to_string(level), parent);
  auto* refs = model->AddComponent<CarReferences>();
  refs->mutiplierColor = Color32{255, 236, 190, 255};  // a warm glow at the peak of the pulse
  const Color main = paint.ToColor();
  const Color shade = Shade(main, 0.62f);

  // Body and cabin cover share the paint; the cover is what pulses.
  auto* body = AddMesh(world, model, "Body", MeshShape::RoundedBox, {0, kWheelR * 0.9f + kBodyH * 0.5f, 0},
                       {kBodyW, kBodyH, kBodyL}, main, shade);
  body->castShadow = true;
  body->shadowRadius = 4.6f;
  refs->bodyMeshRenderer = body;
  auto* cover =
      AddMesh(world, model, "Cover", MeshShape::RoundedBox, {0, kWheelR * 0.9f + kBodyH + 0.7f, -0.5f},
              {kBodyW * 0.82f, 1.5f, kBodyL * 0.52f}, main, shade, ShadingMode::Toon, 0.35f);
  refs->coverMeshRenderer = cover;
  // Glass: front and rear windows on the cabin.
  const Color glass = Color32{52, 72, 104}.ToColor();
  AddMesh(world, model, "Windshield", MeshShape::RoundedBox, {0, kWheelR * 0.9f + kBodyH + 0.75f, 1.35f},
          {kBodyW * 0.7f, 1.0f, 0.5f}, glass, Shade(glass, 0.7f), ShadingMode::Lit, 0.3f);
  AddMesh(world, model, "RearWindow", MeshShape::RoundedBox, {0, kWheelR * 0.9f + kBodyH + 0.75f, -2.35f},
          {kBodyW * 0.66f, 0.9f, 0.4f}, glass, Shade(glass, 0.7f), ShadingMode::Lit, 0.3f);

  // Wheels: each on a hub object whose preset spins it about the axle once the car drives out.
  const Color tyre = Color32{46, 48, 58}.ToColor();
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
  }

  // Lights: headlights and tail lights, shown in the chain and on the way out.
  GameObject* lights = world.CreateObject("Lights", model);
  for (int s = -1; s <= 1; s += 2) {
    AddMesh(world, lights, "Head", MeshShape::Sphere,
            {s * 1.55f, kWheelR * 0.9f + kBodyH * 0.6f, kBodyL * 0.5f}, {1.0f, 0.7f, 0.5f},
            Color32{255, 250, 214}.ToColor(), Color32{255, 236, 160}.ToColor(), ShadingMode::Emissive);
    AddMesh(world, lights, "Tail", MeshShape::Sphere,
            {s * 1.6f, kWheelR * 0.9f + kBodyH * 0.6f, -kBodyL * 0.5f}, {0.9f, 0.55f, 0.4f},
            Color32{255, 70, 70}.ToColor(), Color32{220, 40, 40}.ToColor(), ShadingMode::Emissive);
  }
  lights->SetActive(false);
  refs->carLights = lights;

  // Highlight: a glowing ring on the floor around the car.
  GameObject* highlight = world.CreateObject("Highlight", model);
  highlight->SetLocalPosition({0, 0.08f, 0});
  auto* ring = highlight->AddComponent<SpriteRenderer>();
  ring->sprite = "ring";
  ring->size = {8.4f, 8.4f};
  ring->color = Color32{255, 255, 255, 230}.ToColor();
  ring->sortingOrder = 2;
  highlight->SetActive(false);
  refs->hightLight = highlight;

  // The engine-start clip: a small bounce of the body.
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

  // Emoji holder above the car, facing the camera.
  GameObject* holder = world.CreateObject("Emoji", model);
  holder->SetLocalPosition({0, 7.5f, 0});
  holder->SetLocalScale(Vector3::Zero());
  auto* emoji = holder->AddComponent<EmojiManager>();
  emoji->animationParent = holder;
  for (int happy = 1; happy >= 0; --happy)
    for (int k = 0; k < 3; ++k) {
      GameObject* e = world.CreateObject(std::string(happy ? "Happy_" : "Sad_") + std::to_string(k), holder);
      auto* s = e->AddComponent<SpriteRenderer>();
      s->sprite = std::string(happy ? "emoji_happy_" : "emoji_sad_") + std::to_string(k);
      s->size = {6.5f, 6.5f};
      s->sortingOrder = 20;
      e->SetActive(false);
      (happy ? emoji->winEmojis : emoji->loseEmojis).push_back(e);
    }
  refs->emojiManager = emoji;
  return model;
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

  // Sparks: the emitter object is cloned at each contact point; its glow rides along as a child.
  GameObject* sparkObj = world.CreateObject("Sparks", car);
  auto* sparks = sparkObj->AddComponent<ParticleSystem>();
  sparks->shape = ParticleShape::Spark;
  sparks->burstCount = 14;
  sparks->startSpeed = 16;
  sparks->startLifetime = 0.35f;
  sparks->startSize = 0.9f;
  sparks->gravity = 20;
  sparks->duration = 0.1f;
  GameObject* glowObj = world.CreateObject("Glow", sparkObj);
  auto* glow = glowObj->AddComponent<ParticleSystem>();
  glow->shape = ParticleShape::Glow;
  glow->burstCount = 1;
  glow->startSpeed = 0;
  glow->startSpeedVariation = 0;
  glow->startSize = 5;
  glow->startLifetime = 0.3f;
  glow->duration = 0.1f;
  sparkObj->SetActive(false);
  movement->sparkParticles = sparks;
  movement->sparkGlowParticle = glow;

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
