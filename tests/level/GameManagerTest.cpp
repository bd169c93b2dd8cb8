#include <gtest/gtest.h>

#include <optional>

#include "audio/AudioSource.h"
#include "base/Haptics.h"
#include "base/Input.h"
#include "core/Tweens.h"
#include "fx/EmojiManager.h"
#include "fx/SoundManager.h"
#include "meta/RankUIManager.h"
#include "support/InputGateForTests.h"
#include "support/LevelRun.h"
#include "ui/Ui.h"

namespace cc {
namespace {

using test::LevelRun;

const char* kOneLevel = R"({"levels": [{"totalMovesInLevel": 9, "carColorRequiredRed": 4}]})";

int CountSounds(const nlohmann::json& state, const std::string& clip) {
  return state["totals"]["sounds"].value(clip, 0);
}

bool AnyShown(const std::vector<Ref<GameObject>>& list) {
  for (auto& o : list)
    if (o && o->activeSelf()) return true;
  return false;
}

bool Tap(LevelRun& run, const std::string& name) { return run.Tap(name); }

TEST(GameManagerTest, TheResultFlowRunsOnceAndShowsTheWinOrTheLoss) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    LevelRun run(kOneLevel);
    ASSERT_TRUE(run.ToPlay());
    GameManager& gm = run.game();
    UIManager& ui = run.ui();
    gm.LevelComplete(won);
    // Later reports of the same level, either way, and a game over are ignored.
    gm.LevelComplete(!won);
    gm.LevelComplete(won);
    gm.GameOver();
    EXPECT_EQ(gm.gameState, GameManager::GameState::LevelComplete);
    run.Frame();
    EXPECT_EQ(gm.confettie.IsSet() && gm.confettie->activeSelf(), won);
    EXPECT_EQ(CountSounds(run.State(), "confettiSound"), won ? 1 : 0);

    run.Wait(0.95);
    EXPECT_FALSE(ui.levelCompletePanel->activeSelf());
    EXPECT_EQ(CountSounds(run.State(), "gameoverSound"), 0);
    ASSERT_TRUE(run.Until([&] { return ui.levelCompletePanel->activeSelf(); }, 0.1));
    EXPECT_FALSE(ui.gameOverPanel->activeSelf());
    const int shown = won ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(ui.headers[i]->activeSelf(), i == shown) << i;
      EXPECT_EQ(ui.buttons[i]->activeSelf(), i == shown) << i;
    }
    EXPECT_EQ(AnyShown(ui.emojiManagerLC->winEmojis), won);
    EXPECT_EQ(AnyShown(ui.emojiManagerLC->loseEmojis), !won);
    EXPECT_EQ(CountSounds(run.State(), "gameoverSound"), won ? 0 : 1);
    EXPECT_EQ(CountSounds(run.State(), "confettiSound"), won ? 1 : 0);
    EXPECT_GE(gm.updatePlayerRank, 100);
    EXPECT_LE(gm.updatePlayerRank, 159);

    // The dimmer fades in from clear to 0.75 over a quarter second.
    EXPECT_LT(ui.backImage->alpha(), 0.2f);
    run.Wait(0.3);
    EXPECT_FLOAT_EQ(ui.backImage->alpha(), 0.75f);

    // The shown button leads to a fresh load of the level scene; it is one of the next-match buttons, shown
    // once the rank ladder has run.
    // By id: the new manager may take the old one's memory once its scene is unloaded.
    const uint64_t before = GameManager::instance->InstanceId();
    ASSERT_TRUE(run.Until([] { return Automation::Evaluate("buttons").value_or(false); }, 30));
    ASSERT_TRUE(Tap(run, won ? "continueButton" : "retryButton"));
    ASSERT_TRUE(
        run.Until([&] { return GameManager::instance && GameManager::instance->InstanceId() != before; }, 2));
    run.Frames(2);
    EXPECT_EQ(run.game().gameState, GameManager::GameState::Running);
    EXPECT_FALSE(run.ui().levelCompletePanel->activeSelf());
  }
}

// RETRY after a loss is a rematch: the same opponent, no search, a board to touch within 1.5 s of the tap.
// NEXT MATCH after a win searches for a new opponent as before.
TEST(GameManagerTest, RetryIsARematchWithoutASearchAndNextMatchSearches) {
  for (bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    LevelRun run(kOneLevel);
    ASSERT_TRUE(run.ToPlay());
    const std::string opponent = run.store().GetString("AiName", "");
    const int face = run.store().GetInt("AiFaceNumber", -1);
    ASSERT_NE(opponent, "");
    InputGateForTests::Set(false);  // as the goal manager does when it ends the level
    run.game().LevelComplete(won);
    ASSERT_TRUE(run.Until([] { return Automation::Evaluate("buttons").value_or(false); }, 30));
    const uint64_t before = GameManager::instance->InstanceId();
    ASSERT_TRUE(Tap(run, won ? "continueButton" : "retryButton"));
    const double tapped = run.world().time().time;
    ASSERT_TRUE(
        run.Until([&] { return GameManager::instance && GameManager::instance->InstanceId() != before; }, 2));
    EXPECT_EQ(run.game().isRematch, !won);
    bool searched = false;
    ASSERT_TRUE(run.Until(
        [&] {
          const nlohmann::json st = run.State();
          searched = searched || (st.contains("opponent") && st["opponent"].value("searching", false));
          return InputHandler::canControl;
        },
        6));
    const double touchable = run.world().time().time - tapped;
    EXPECT_EQ(searched, won);
    if (won) {
      EXPECT_GT(touchable, 2.5);
    } else {
      EXPECT_LE(touchable, 1.5);
      // The badge shows the same opponent, and the stored one is unchanged.
      const nlohmann::json badge = run.State()["opponentBadge"];
      EXPECT_TRUE(badge["shown"].get<bool>());
      EXPECT_EQ(badge["name"], opponent);
      EXPECT_EQ(badge["faces"], nlohmann::json::array({face}));
      EXPECT_EQ(run.store().GetString("AiName", ""), opponent);
      EXPECT_EQ(run.game().gameState, GameManager::GameState::Running);
    }
  }
}

// A tap in the pause after the level's end shows the result at once, and the ladder on it starts hurried.
TEST(GameManagerTest, ATapInThePauseBeforeTheResultShowsItAtOnce) {
  LevelRun run(kOneLevel);
  ASSERT_TRUE(run.ToPlay());
  InputGateForTests::Set(false);
  run.game().LevelComplete(true);
  run.Wait(0.3);
  ASSERT_FALSE(run.ui().levelCompletePanel->activeSelf());
  Input::FeedMove(540, 900);
  Input::FeedDown(540, 900);
  run.Frame();
  Input::FeedUp();
  run.Frame();
  EXPECT_TRUE(run.ui().levelCompletePanel->activeSelf());
  run.Frame();
  ASSERT_TRUE(RankUIManager::instance);
  EXPECT_TRUE(RankUIManager::instance->hurried());
  const double shown = run.world().time().time;
  ASSERT_TRUE(run.Until([] { return Automation::Evaluate("buttons").value_or(false); }, 5));
  EXPECT_LE(run.world().time().time - shown, 0.3);
}

TEST(GameManagerTest, RestartStopsTweensWhereTheyAreAndReloadsAfterHalfASecondAndAFrame) {
  LevelRun run(kOneLevel);
  run.Frames(3);
  GameObject* mover = run.world().CreateObject("Mover");
  Tweens::Move(mover, {100, 0, 0}, 2.0f).SetEase(Ease::Linear);
  run.Frames(30);
  const Vector3 stoppedAt = mover->position();
  ASSERT_GT(stoppedAt.x, 0);

  // By id: the new manager may take the old one's memory once its scene is unloaded.
  const uint64_t before = GameManager::instance->InstanceId();
  const double t0 = run.world().time().time;
  run.game().Restart();
  EXPECT_EQ(run.ui().TransitionAnim->currentClip(), "Out");
  // Find the frame whose time reaches half a second: the old scene lives through it, the next one is new.
  while (run.world().time().time + 1e-9 < t0 + 0.5) {
    run.Frame();
    ASSERT_EQ(GameManager::instance->InstanceId(), before)
        << "reloaded early at " << run.world().time().time - t0;
    EXPECT_EQ(mover->position(), stoppedAt);
  }
  // One more frame, at whose end the new scene is built.
  run.Frame();
  ASSERT_TRUE(GameManager::instance);
  EXPECT_NE(GameManager::instance->InstanceId(), before);
  EXPECT_EQ(run.world().FindObject("Mover"), nullptr);
}

// A restart (as a reset of progress asks for one) stops every tween where it is: a refusal's shake then ends
// at once with its car off its cell, which must not hand the board back for the half second the old scene
// lives on. Nor may an idle board take a move then.
TEST(GameManagerTest, ALevelBeingLeftTakesNoMoreMoves) {
  for (const bool midShake : {false, true}) {
    SCOPED_TRACE(midShake ? "restarted mid-shake" : "restarted idle");
    LevelRun run(kOneLevel);
    ASSERT_TRUE(run.ToPlay());
    const uint64_t before = GameManager::instance->InstanceId();
    if (midShake) {
      const Vector2 at = *Automation::CellScreenPoint(0);  // one car alone is refused
      Input::FeedMove(at.x, at.y);
      Input::FeedDown(at.x, at.y);
      run.Frame();
      Input::FeedUp();
      run.Frames(6);
      ASSERT_TRUE(InputHandler::instance->resolving());
    }
    const double t0 = run.world().time().time;
    run.game().Restart();
    std::optional<double> opened;
    for (; GameManager::instance && GameManager::instance->InstanceId() == before; run.Frame())
      if (InputHandler::canControl && !opened) opened = run.world().time().time - t0;
    EXPECT_FALSE(opened) << "the gate opened " << *opened << " s after the restart";
  }
}

struct ToggleCase {
  const char* name;
  std::vector<std::string> sets;
  const char* control;  // tapped; "" calls ToggleVibration (no button shows for a stored 5)
  int taps;
  int expectVolume, expectVibration;
};

TEST(GameManagerTest, TheSoundAndVibrationButtonsFlipTheSettingsAndShowTheirState) {
  const std::vector<ToggleCase> cases = {
      {"sound off", {}, "soundButton", 1, 0, 1},
      {"sound off and on again", {}, "soundButton", 2, 1, 1},
      {"sound on from off", {"volume=0"}, "soundButton", 1, 1, 1},
      {"vibration off", {}, "vibrationButton", 1, 1, 0},
      {"a stored 5 counts as on and flips to off", {"vibration=5"}, "", 1, 1, 0},
      {"vibration on from off", {"vibration=0"}, "vibrationButton", 1, 1, 1},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelRun run(kOneLevel, c.sets);
    ASSERT_TRUE(run.ToPlay());
    const int storedVibration = run.store().GetInt("vibration");
    EXPECT_EQ(Haptics::IsEnabled(), storedVibration != 0);
    // Vibration is one of the settings panel's rows.
    if (std::string(c.control) == "vibrationButton") {
      ASSERT_TRUE(Tap(run, "settingsButton"));
    }
    for (int i = 0; i < c.taps; ++i) {
      if (*c.control)
        ASSERT_TRUE(Tap(run, c.control)) << "tap " << i;
      else
        run.game().ToggleVibration();
    }
    EXPECT_EQ(run.store().GetInt("volume"), c.expectVolume);
    EXPECT_EQ(run.store().GetInt("vibration"), c.expectVibration);
    EXPECT_EQ(Haptics::IsEnabled(), c.expectVibration != 0);
    UIManager& ui = run.ui();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(ui.soundButtons[i]->activeSelf(), i == c.expectVolume) << "sound " << i;
      EXPECT_EQ(ui.vibrationButtons[i]->activeSelf(), i == c.expectVibration) << "vibration " << i;
    }
    if (std::string(c.control) != "soundButton") continue;
    // Switching sound mutes every source at once; each keeps its own level for when sound comes back.
    ASSERT_FALSE(SoundManager::instance->allAudioSource.empty());
    EXPECT_EQ(AudioSource::engine->MasterMute(), c.expectVolume == 0);
    for (auto& src : SoundManager::instance->allAudioSource) {
      ASSERT_TRUE(src);
      const bool ambience = src.get() == SoundManager::instance->ambienceAudioSource.get();
      EXPECT_EQ(src->volume(), ambience ? SoundManager::kAmbienceVolume : 1.0f) << src->sourceName;
    }
  }
}

TEST(GameManagerTest, ASavedBalanceIsShownAndEachCoinAddsToTheStore) {
  LevelRun run(kOneLevel, {"coinCount=120"});
  run.Frames(2);
  EXPECT_EQ(run.game().coinCount, 120);
  EXPECT_EQ(run.ui().coinText->text, "120");
  EXPECT_EQ(run.store().GetInt("coinCount"), 120);
  run.game().AddCoin(20);
  EXPECT_EQ(run.store().GetInt("coinCount"), 140);
  EXPECT_EQ(run.ui().coinText->text, "140");
}

TEST(GameManagerTest, GameOverShowsItsPanelOnceAndLowersTheRank) {
  LevelRun run(kOneLevel);
  ASSERT_TRUE(run.ToPlay());
  run.game().GameOver();
  run.game().GameOver();
  run.game().LevelComplete(true);
  run.Wait(1.2);
  EXPECT_EQ(run.game().gameState, GameManager::GameState::GameOver);
  EXPECT_TRUE(run.ui().gameOverPanel->activeSelf());
  EXPECT_FALSE(run.ui().levelCompletePanel->activeSelf());
  EXPECT_EQ(CountSounds(run.State(), "gameoverSound"), 1);
  EXPECT_EQ(CountSounds(run.State(), "confettiSound"), 0);
  EXPECT_GE(run.game().updatePlayerRank, -160);
  EXPECT_LE(run.game().updatePlayerRank, -101);
}

}  // namespace
}  // namespace cc
