// The settings panel on a whole game run: each control changes its stored key and the game at once, the
// change survives a reload of the level, the game is paused while the panel is open, the sounds are heard
// at the volumes the sliders set, and "reset progress" asks first and keeps the settings.
#include <gtest/gtest.h>

#include <functional>

#include "audio/AudioSource.h"
#include "base/Haptics.h"
#include "board/ChainSearch.h"
#include "fx/Motion.h"
#include "fx/SoundManager.h"
#include "hud/FitInParent.h"
#include "hud/SettingsPanel.h"
#include "hud/VolumeSlider.h"
#include "level/GameSettings.h"
#include "level/PlayerAids.h"
#include "support/LevelRun.h"

namespace cc {
namespace {

using test::LevelRun;

const char* kOneLevel = R"({"levels": [{"totalMovesInLevel": 9, "carColorRequiredRed": 4}]})";

bool Reloaded(LevelRun& run) {
  // By id: the new manager may take the old one's memory.
  const uint64_t before = GameManager::instance->InstanceId();
  run.game().Restart();
  return run.Until([&] { return GameManager::instance && GameManager::instance->InstanceId() != before; },
                   5) &&
         run.ToPlay();
}

struct ControlCase {
  const char* control;
  const char* key;
  int before, after;
  std::function<bool()> actedOn;  // true once the game acts on the new value
};

TEST(SettingsPanel, EveryControlStoresItsSettingActsAtOnceAndKeepsItAfterAReload) {
  auto bus = [](AudioBus b) { return AudioSource::engine->BusVolume(b); };
  const std::vector<ControlCase> cases = {
      {"musicVolumeDown", "musicVolume", 100, 90, [&] { return bus(AudioBus::Music) == 0.9f; }},
      {"effectsVolumeDown", "effectsVolume", 100, 90, [&] { return bus(AudioBus::Effects) == 0.9f; }},
      {"musicVolumeTrack", "musicVolume", 100, 50, [&] { return bus(AudioBus::Music) == 0.5f; }},
      {"vibrationButton", "vibration", 1, 0, [] { return !Haptics::IsEnabled(); }},
      {"hintsSwitch", "hints", 1, 0, [] { return !PlayerAids::HintsOn(); }},
      {"colourMarksSwitch", "colourMarks", 0, 1, [] { return PlayerAids::MarksOn(); }},
      {"tapToChainSwitch", "tapToChain", 0, 1, [] { return InputHandler::tapToChain; }},
      {"reducedMotionSwitch", "reducedMotion", 0, 1, [] { return Motion::Reduced(); }},
      {"pauseUnfocusedSwitch", "pauseWhenUnfocused", 0, 1, [] { return GameSettings::PauseWhenUnfocused(); }},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.control);
    LevelRun run(kOneLevel);
    ASSERT_TRUE(run.ToPlay());
    EXPECT_EQ(run.store().GetInt(c.key), c.before) << "first launch";
    EXPECT_FALSE(c.actedOn());
    ASSERT_TRUE(run.Tap("settingsButton"));
    ASSERT_TRUE(run.Tap(c.control));
    EXPECT_EQ(run.store().GetInt(c.key), c.after);
    EXPECT_TRUE(c.actedOn()) << "at once, with the panel still open";
    ASSERT_TRUE(run.Tap("settingsCloseButton"));
    ASSERT_TRUE(Reloaded(run));
    EXPECT_EQ(run.store().GetInt(c.key), c.after);
    EXPECT_TRUE(c.actedOn()) << "after the level scene is loaded again";
    // The same setting is reachable by its key from a script.
    run.store().SetInt(c.key, c.before);
    run.Frame();
    EXPECT_FALSE(c.actedOn()) << "a key written from outside is acted on at once";
  }
}

TEST(SettingsPanel, TheGameIsPausedWhileItIsOpen) {
  LevelRun run(kOneLevel);
  ASSERT_TRUE(run.ToPlay());
  ASSERT_TRUE(run.Tap("settingsButton"));
  ASSERT_TRUE(SettingsPanel::instance->isOpen());
  const double gameTime = run.world().time().time;
  run.Frames(240);
  EXPECT_EQ(run.world().time().time, gameTime) << "game time stands still";
  EXPECT_TRUE(run.State()["settingsPanel"]["paused"]);
  // A press where a car shows through the dimmer starts nothing.
  const auto at = Automation::CellScreenPoint(0);
  ASSERT_TRUE(at);
  Input::FeedDown(at->x, at->y);
  run.Frames(3);
  Input::FeedUp();
  run.Frames(3);
  EXPECT_TRUE(InputHandler::instance->selectedGrids.empty());
  EXPECT_EQ(run.goals().remainingMoves, 9);
  ASSERT_TRUE(run.Tap("settingsCloseButton"));
  run.Frames(12);
  EXPECT_GT(run.world().time().time, gameTime) << "closing it lets the game run on";
  EXPECT_FALSE(run.State()["settingsPanel"]["paused"]);
}

// The state's sounds record each play at its effective gain: master (the sound switch), the bus the
// slider sets, the source's level and the clip's scale.
TEST(SettingsPanel, SoundsAreHeardAtTheVolumesTheSlidersSet) {
  LevelRun run(kOneLevel, {"musicVolume=50", "effectsVolume=70"});
  ASSERT_TRUE(run.ToPlay());
  auto last = [](const std::string& clip) {
    nlohmann::json found;
    for (const auto& s : AudioSource::engine->SoundsJson())
      if (s["clip"] == clip) found = s;
    return found;
  };
  const nlohmann::json music = last("ambienceSound");
  ASSERT_FALSE(music.is_null());
  EXPECT_NEAR(music["volume"].get<double>(), SoundManager::kAmbienceVolume * 0.5, 1e-6);
  SoundManager::instance->PlayCarConnectSound(1);
  EXPECT_NEAR(last("carConnectSound")["volume"].get<double>(), 0.5 * 0.7, 1e-6);
  ASSERT_TRUE(run.Tap("settingsButton"));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(run.Tap("effectsVolumeDown"));
  EXPECT_EQ(run.store().GetInt("effectsVolume"), 0) << "stops at 0";
  SoundManager::instance->PlayCarConnectSound(1);
  EXPECT_EQ(last("carConnectSound")["volume"].get<double>(), 0);
  ASSERT_TRUE(run.Tap("effectsVolumeUp"));
  SoundManager::instance->PlayCarConnectSound(1);
  EXPECT_NEAR(last("carConnectSound")["volume"].get<double>(), 0.5 * 0.1, 1e-6);
}

TEST(SettingsPanel, ResetProgressAsksFirstAndKeepsTheSettings) {
  LevelRun run(kOneLevel,
               {"coinCount=250", "levelNumber=7", "PlayerRank=15000", "hints=0", "musicVolume=30"});
  ASSERT_TRUE(run.ToPlay());
  ASSERT_TRUE(run.Tap("settingsButton"));
  ASSERT_TRUE(run.Tap("resetProgressButton"));
  EXPECT_TRUE(run.State()["settingsPanel"]["confirmingReset"]);
  ASSERT_TRUE(run.Tap("resetNoButton"));
  EXPECT_FALSE(run.State()["settingsPanel"]["confirmingReset"]);
  EXPECT_EQ(run.store().GetInt("coinCount"), 250) << "no keeps everything";
  ASSERT_TRUE(run.Tap("resetProgressButton"));
  ASSERT_TRUE(run.Tap("resetYesButton"));
  EXPECT_EQ(run.store().GetInt("coinCount"), 0);
  EXPECT_EQ(run.store().GetInt("levelNumber"), 1);
  EXPECT_EQ(run.store().GetInt("PlayerRank"), 20000);
  EXPECT_EQ(run.store().GetInt("TutorialCompleted"), 0) << "the tutorial runs again";
  EXPECT_EQ(run.store().GetInt("hints"), 0) << "settings stay";
  EXPECT_EQ(run.store().GetInt("musicVolume"), 30);
  const uint64_t before = GameManager::instance->InstanceId();
  ASSERT_TRUE(
      run.Until([&] { return GameManager::instance && GameManager::instance->InstanceId() != before; }, 5))
      << "the level starts again";
  EXPECT_FALSE(run.State()["settingsPanel"]["paused"]);
}

// The reset reloads the level at once, stopping every tween where it is: a refused car caught on its way back
// (the panel's pause holds it there) rests on its cell, as every car does, until the new level shows.
TEST(SettingsPanel, AResetDuringARefusalLeavesEveryCarOnItsCellUntilTheLevelReloads) {
  LevelRun run(kOneLevel);
  ASSERT_TRUE(run.ToPlay());
  CarMovement* lurching = InputHandler::instance->gridDatas[9]->carOnGrid.get();
  lurching->WrongConnectionImpact().Forget();
  run.Wait(0.12);
  ASSERT_TRUE(run.Tap("settingsButton"));
  ASSERT_TRUE(run.State()["settingsPanel"]["paused"]);
  const Vector3 held = lurching->gameObject()->position();
  ASSERT_GT(Vector3::Distance(held, lurching->referenceGrid->gameObject()->position()), 0.2f)
      << "the panel holds the car part-way";
  ASSERT_TRUE(run.Tap("resetProgressButton"));
  ASSERT_TRUE(run.Tap("resetYesButton"));
  const uint64_t before = GameManager::instance->InstanceId();
  auto reloaded = [&] { return GameManager::instance && GameManager::instance->InstanceId() != before; };
  int frames = 0;
  for (; !reloaded() && frames < 240; ++frames, run.Frame())
    for (auto& cell : InputHandler::instance->gridDatas) {
      const CarMovement* car = cell->carOnGrid.get();
      ASSERT_TRUE(car);
      ASSERT_EQ(car->gameObject()->position(), cell->gameObject()->position())
          << "cell " << cell->gameObject()->name() << ", " << frames << " frames after the reset";
    }
  EXPECT_GT(frames, 0);
  EXPECT_TRUE(reloaded()) << "the level starts again";
}

// A finger drawing the chain the search finds, cell centre to cell centre in small steps.
void DrawAChain(LevelRun& run) {
  const std::vector<int> chain = ChainSearch::ChooseChain(ChainSearch::Look(*InputHandler::instance), {});
  ASSERT_GE(chain.size(), 3u);
  std::vector<Vector2> points;
  for (int cell : chain) points.push_back(*Automation::CellScreenPoint(cell));
  Input::FeedMove(points[0].x, points[0].y);
  Input::FeedDown(points[0].x, points[0].y);
  run.Frame();
  for (size_t i = 1; i < points.size(); ++i)
    for (int step = 1; step <= 6; ++step) {
      const Vector2 p = points[i - 1] + (points[i] - points[i - 1]) * (step / 6.0f);
      Input::FeedMove(p.x, p.y);
      run.Frame();
    }
  Input::FeedUp();
  run.Frame();
}

// A chain sent off just before the reset still plays out while the level is being left, and meets its goals
// there: the level gives no result, so the progress stays reset.
TEST(SettingsPanel, ALevelWonWhileTheResetReloadsItWritesNoProgress) {
  LevelRun run(R"({"levels": [{"totalMovesInLevel": 9, "anyCarColorRequired": 3},
                              {"totalMovesInLevel": 9, "anyCarColorRequired": 3}]})",
               {"levelNumber=7", "level=0"});
  ASSERT_TRUE(run.ToPlay());
  DrawAChain(run);
  // The goal is met as the cars leave; the level ends once their icons have landed.
  ASSERT_TRUE(run.Until([] { return LevelRun::goals().carColorsRequired[0] == 0; }, 5));
  ASSERT_TRUE(run.Tap("settingsButton"));
  ASSERT_EQ(run.game().gameState, GameManager::GameState::Running) << "the icons are still in flight";
  ASSERT_TRUE(run.Tap("resetProgressButton"));
  ASSERT_TRUE(run.Tap("resetYesButton"));
  const uint64_t before = GameManager::instance->InstanceId();
  ASSERT_TRUE(
      run.Until([&] { return GameManager::instance && GameManager::instance->InstanceId() != before; }, 5));
  EXPECT_EQ(run.store().GetInt("levelNumber"), 1);
  EXPECT_EQ(run.store().GetInt("level"), 0);
  EXPECT_EQ(run.store().GetInt("stars_1", 0), 0);
  EXPECT_EQ(run.State()["totals"]["analytics"].value("complete", 0), 0);
  EXPECT_EQ(run.State()["totals"]["analytics"].value("fail", 0), 0);
}

TEST(VolumeSlider, APressOnTheTrackPicksTheNearestStep) {
  struct Case {
    float x;
    int expect;
  };
  // A track from x = 100 to 300, in steps of 10 per cent.
  const Case cases[] = {{100, 0},  {50, 0},   {300, 100}, {400, 100},
                        {200, 50}, {209, 50}, {211, 60},  {119, 10}};
  for (const Case& c : cases) EXPECT_EQ(VolumeSlider::ValueAt(c.x, 100, 300, 10), c.expect) << "x " << c.x;
  EXPECT_EQ(VolumeSlider::ValueAt(150, 100, 100, 10), 0) << "a track with no width";
}

TEST(FitInParent, ACardShrinksToItsRoomAndNeverGrows) {
  struct Case {
    Vector2 room;
    float expect;
  };
  // A 1000 x 1500 card with 25 units around it.
  const Case cases[] = {
      {{1080, 2340}, 1}, {{1080, 1550}, 1}, {{1080, 1300}, 1250.0f / 1500}, {{800, 2340}, 0.75f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FitInParent::ScaleFor({1000, 1500}, 25, c.room), c.expect) << c.room.x << "x" << c.room.y;
}

}  // namespace
}  // namespace cc
