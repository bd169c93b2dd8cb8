#include "content/LevelScene.h"

#include <memory>

#include "content/TutorialScene.h"
#include "fx/SoundManager.h"
#include "level/GameManager.h"
#include "level/LevelGoalManager.h"
#include "level/LevelLoader.h"
#include "level/UIManager.h"
#include "platform/AudioSource.h"
#include "platform/ClipPlayer.h"
#include "platform/Renderers.h"

namespace cc {

namespace {
AudioSource* AddSource(World& world, GameObject* parent, const std::string& name) {
  GameObject* o = world.CreateObject(name, parent);
  auto* s = o->AddComponent<AudioSource>();
  s->sourceName = name;
  return s;
}

// Clouds that cover the board while it is dealt anew: "CloudsIn" grows them, "CloudsOut" shrinks them.
ClipPlayer* BuildClouds(World& world) {
  GameObject* clouds = world.CreateObject("Clouds");
  clouds->SetLocalPosition({0, 20, 0});
  auto* player = clouds->AddComponent<ClipPlayer>();
  AnimationClip in{"CloudsIn", 0.6f, false, {}};
  AnimationClip out{"CloudsOut", 0.5f, false, {}};
  const Vector2 spots[] = {{-18, 22}, {0, 26}, {18, 20}, {-20, 4}, {-2, 8},  {16, 2},
                           {-16, -14}, {4, -10}, {20, -18}, {-6, -26}, {10, 28}, {-24, -28}};
  int i = 0;
  for (Vector2 p : spots) {
    std::string name = "Cloud_" + std::to_string(i);
    GameObject* c = world.CreateObject(name, clouds);
    c->SetLocalPosition({p.x, static_cast<float>(i) * 0.2f, p.y});
    c->SetLocalScale(Vector3::Zero());
    auto* s = c->AddComponent<SpriteRenderer>();
    s->sprite = "cloud";
    s->size = {26, 18};
    s->color = Color::White();
    s->sortingOrder = 30;
    float size = 0.8f + 0.05f * static_cast<float>(i % 5);
    float delay = 0.03f * static_cast<float>(i);
    in.tracks.push_back(ClipTrack{name,
                                  ClipProperty::LocalScale,
                                  {{0, {}}, {delay, {}}, {delay + 0.25f, Vector3{1.15f, 1, 1.15f} * size},
                                   {delay + 0.35f, Vector3::One() * size}}});
    out.tracks.push_back(ClipTrack{name, ClipProperty::LocalScale,
                                   {{0, Vector3::One() * size}, {delay * 0.5f, Vector3::One() * size},
                                    {delay * 0.5f + 0.3f, {}}}});
    ++i;
  }
  player->clips = {in, out};
  return player;
}
}  // namespace

void BuildManagers(World& world, LevelSceneContext& ctx) {
  GameObject* managers = world.CreateObject("Managers");
  ctx.managers = managers;
  managers->AddComponent<GameManager>();
  managers->AddComponent<LevelGoalManager>();

  GameObject* ui = world.CreateObject("UI");
  auto* uiManager = ui->AddComponent<UIManager>();
  uiManager->cloudAnim = BuildClouds(world);

  GameObject* soundObj = world.CreateObject("SoundManager");
  auto* sm = soundObj->AddComponent<SoundManager>();
  sm->sound = AddSource(world, soundObj, "sound");
  sm->carConnectAudioSource = AddSource(world, soundObj, "carConnectAudioSource");
  sm->extraSoundAudioSource = AddSource(world, soundObj, "extraSoundAudioSource");
  AudioSource* ambience = AddSource(world, soundObj, "ambienceAudioSource");
  ambience->clip = AudioSource::Clip("ambienceSound");
  ambience->loop = true;
  ambience->playOnAwake = true;
  sm->ambienceAudioSource = ambience;
  sm->levelCompleteSound = AudioSource::Clip("levelCompleteSound");
  sm->gameoverSound = AudioSource::Clip("gameoverSound");
  sm->carConnectSound = AudioSource::Clip("carConnectSound");
  sm->carHornSound = AudioSource::Clip("carHornSound");
  sm->carPeelSound = AudioSource::Clip("carPeelSound");
  sm->confettiSound = AudioSource::Clip("confettiSound");
  sm->coinSound = AudioSource::Clip("coinSound");
}

std::string RegisterContentScenes(World& world) {
  std::string error;
  auto board = LoadBoardContent(ContentDir() + "/board.json", error);
  if (!board) return error;
  auto shared = std::make_shared<BoardContent>(std::move(*board));

  // The boot scene loads the level scene at once.
  world.RegisterScene(0, "Boot", [](World& w) {
    w.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  });
  world.RegisterScene(1, "Level", [shared](World& w) {
    LevelSceneContext ctx;
    ctx.board = shared.get();
    BuildCamera(w, ctx);
    BuildManagers(w, ctx);
    BuildBoard(w, ctx);
    BuildOverlays(w, ctx);
  });
  return "";
}

}  // namespace cc
