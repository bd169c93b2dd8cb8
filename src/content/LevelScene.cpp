/*
 * Loads the level and board content and registers two scenes over it: a boot scene that only
 * creates the level loader, and the level scene. The level scene's callback shares ownership of
 * the content, and on each run it chooses the record and board again from the saved settings. It
 * then passes one LevelSceneContext through the part builders in a fixed order, with BuildManagers
 * filling in the manager pointers that later builders use.
 */
#include "content/LevelScene.h"

#include <memory>

#include "audio/AudioSource.h"
#include "content/AidsScene.h"
#include "content/BoardScene.h"
#include "content/CloudScene.h"
#include "content/LevelUiScene.h"
#include "content/MetaScene.h"
#include "content/TutorialScene.h"
#include "core/ClipPlayer.h"
#include "fx/SoundManager.h"
#include "level/GameManager.h"
#include "level/GameSettings.h"
#include "level/LevelGoalManager.h"
#include "level/LevelLoader.h"
#include "level/SettingsKeys.h"
#include "level/TutorialManager.h"
#include "level/UIManager.h"
#include "render/Renderers.h"
#include "store/SettingsStore.h"
#include "ui/UiEventSystem.h"

namespace cc {

namespace {
// Makes a child object for the source and gives object and source the same name.
AudioSource* AddSource(World& world, GameObject* parent, const std::string& name) {
  GameObject* o = world.CreateObject(name, parent);
  auto* s = o->AddComponent<AudioSource>();
  s->sourceName = name;
  return s;
}

// The managers (game, goals, interface with the clouds) and the sound manager with its sources.
void BuildManagers(World& world, LevelSceneContext& ctx) {
  GameObject* managers = world.CreateObject("Managers");
  ctx.managers = managers;
  auto* gm = managers->AddComponent<GameManager>();
  auto* goals = managers->AddComponent<LevelGoalManager>();
  // Without level content the goal manager keeps its own default records and start level.
  if (ctx.levels) {
    goals->levelGoalDatas = ctx.levels->levels;
    goals->currentLevel = ctx.levels->startLevel;
  }
  ctx.gameManager = gm;
  ctx.goalManager = goals;

  GameObject* ui = world.CreateObject("UI");
  auto* uiManager = ui->AddComponent<UIManager>();
  // The clouds must exist before BuildLevelUi runs: its shuffle notice looks for the cloud cover
  // under cloudAnim and is left out if there is none.
  uiManager->cloudAnim = BuildClouds(world);
  ctx.uiManager = uiManager;

  GameObject* soundObj = world.CreateObject("SoundManager");
  auto* sm = soundObj->AddComponent<SoundManager>();
  sm->sound = AddSource(world, soundObj, "sound");
  sm->carConnectAudioSource = AddSource(world, soundObj, "carConnectAudioSource");
  sm->extraSoundAudioSource = AddSource(world, soundObj, "extraSoundAudioSource");
  AudioSource* ambience = AddSource(world, soundObj, "ambienceAudioSource");
  ambience->clip = AudioSource::Clip("ambienceSound");
  ambience->loop = true;
  ambience->playOnAwake = true;
  ambience->bus = AudioBus::Music;
  // Its level, the player's volumes and the sound switch are in place before it starts on awake, so its
  // play is heard, and recorded, at the gain the settings give it.
  ambience->SetVolume(SoundManager::kAmbienceVolume);
  GameSettings::Load(SettingsStore::Current());
  sm->ambienceAudioSource = ambience;
  sm->levelCompleteSound = AudioSource::Clip("levelCompleteSound");
  sm->gameoverSound = AudioSource::Clip("gameoverSound");
  sm->carConnectSound = AudioSource::Clip("carConnectSound");
  sm->carHornSound = AudioSource::Clip("carHornSound");
  sm->carPeelSound = AudioSource::Clip("carPeelSound");
  sm->confettiSound = AudioSource::Clip("confettiSound");
  sm->coinSound = AudioSource::Clip("coinSound");
  sm->iconLandSound = AudioSource::Clip("iconLandSound");
  sm->buttonClickSound = AudioSource::Clip("buttonClickSound");
  sm->giftOpenSound = AudioSource::Clip("giftOpenSound");
  // Every press of an interface button answers with a click.
  UiEventSystem::onButtonClick = [](Button&) {
    // The handler captures nothing and looks up the instance at each press, so it holds no pointer
    // to this scene's sound manager and does nothing when there is none.
    if (SoundManager::instance) SoundManager::instance->PlayButtonSound();
  };
}

}  // namespace

std::string RegisterContentScenes(World& world) {
  std::string error;
  BoardSet boards;
  auto classic = LoadBoardContent(ContentDir() + "/board.json", error);
  if (!classic) return error;
  // The empty key stands for board.json, matching the empty name ReadRecord leaves for a record
  // without a board.
  boards.emplace("", std::move(*classic));
  auto levels = LoadLevelContent(ContentDir() + "/levels.json", error);
  if (!levels) return error;
  for (const std::string& name : levels->boards) {
    // Loads each named file once, however many records use it. The empty name is already present,
    // so it is skipped here; a record that spells out "board.json" gets a second copy under that
    // name.
    if (boards.count(name)) continue;
    auto board = LoadBoardContent(ContentDir() + "/" + name, error);
    if (!board) return error;
    boards.emplace(name, std::move(*board));
  }
  RegisterLevelScenes(world, std::move(boards), std::move(*levels));
  return "";
}

void RegisterLevelScenes(World& world, BoardContent board, LevelContent levels) {
  BoardSet boards;
  boards.emplace("", std::move(board));
  // Any board names the records brought are replaced by empty ones, one per record, so that every
  // lookup finds the single board.
  levels.boards.assign(levels.levels.size(), "");
  RegisterLevelScenes(world, std::move(boards), std::move(levels));
}

int RecordToPlay(const LevelContent& levels) {
  const int records = static_cast<int>(levels.levels.size());
  const int saved = SettingsStore::Current().GetInt(SettingsKeys::kLevel, levels.startLevel);
  // With nothing saved this is startLevel. An index outside the list falls back to the first
  // record: with three records a saved 2 is kept, while 3 or -1 gives 0.
  return saved >= 0 && saved < records ? saved : 0;
}

void RegisterLevelScenes(World& world, BoardSet boards, LevelContent levels) {
  // The callback below outlives this call, so the content moves into shared pointers that it
  // captures; copying the callback then copies no boards or records.
  auto sharedBoards = std::make_shared<BoardSet>(std::move(boards));
  auto sharedLevels = std::make_shared<LevelContent>(std::move(levels));

  // The boot scene loads the level scene at once.
  world.RegisterScene(0, "Boot",
                      [](World& w) { w.CreateObject("LevelLoader")->AddComponent<LevelLoader>(); });
  world.RegisterScene(1, "Level", [sharedBoards, sharedLevels](World& w) {
    LevelSceneContext ctx;
    // The level's own board; the tutorial's guided chain is laid out on board.json, so it is played there.
    const int record = RecordToPlay(*sharedLevels);
    // The boards list may be shorter than the levels when a caller fills LevelContent itself; a
    // record past its end is played on the default board.
    std::string name =
        record < static_cast<int>(sharedLevels->boards.size()) ? sharedLevels->boards[record] : "";
    if (!TutorialCompletedInStore() || !sharedBoards->count(name)) name = "";
    // at() throws if the key is absent, so the set must hold an entry under "" even when every
    // record names its own board.
    ctx.board = &sharedBoards->at(name);
    ctx.levels = sharedLevels.get();
    // The order matters: BuildLevelUi dereferences the board, the goal manager and the UI manager,
    // so the board is set above and BuildManagers comes before it.
    BuildCamera(w, ctx);
    BuildManagers(w, ctx);
    BuildLevelUi(w, ctx);
    BuildMetaInterface(w, ctx);
    BuildBoard(w, ctx);
    BuildPlayerAids(w, ctx);
    BuildOverlays(w, ctx);
  });
}

}  // namespace cc
