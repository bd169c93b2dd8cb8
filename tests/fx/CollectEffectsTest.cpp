/*
 * Plays short stretches of a level to check what flies to the counters: collect icons that lower
 * the goals, coins that raise the balance, and the bursts that go with them. Most tests bring the
 * level to play, trigger an effect, then step frames until a condition holds or a time limit runs
 * out. Goals, stored coins and the world's object count serve as evidence: an effect must pay the
 * right amount and then leave no objects behind. Counts and balances are therefore read before the
 * effect is triggered.
 */
#include <gtest/gtest.h>

#include "base/Input.h"
#include "core/Camera.h"
#include "fx/CoinMoveToTarget.h"
#include "fx/CollectUIParticle.h"
#include "fx/ParticleManager.h"
#include "fx/RemoveWhenPlayed.h"
#include "fx/UiBurst.h"
#include "render/ParticleSystem.h"
#include "support/LevelRun.h"
#include "ui/Ui.h"

namespace cc {
namespace {

using test::LevelRun;

// In the goal arrays used below, index 0 is the any-colour goal (30 here) and index 4 is green
// (5).
const char* kLevels =
    R"({"levels": [{"totalMovesInLevel": 9, "anyCarColorRequired": 30, "carColorRequiredGreen": 5}]})";

// Searches the whole tree of the current world but leaves out inactive objects, so hidden icons do
// not count.
std::vector<CollectUIParticle*> LiveIcons() {
  std::vector<CollectUIParticle*> out;
  for (GameObject* root : world().RootObjects())
    for (auto* p : root->GetComponentsInChildren<CollectUIParticle>(false)) out.push_back(p);
  return out;
}

struct PlaceCase {
  Vector2 viewport;
  Vector2 expected;  // anchored position on a 1080 x 2340 canvas
};

TEST(CollectUIParticleTest, AnIconStartsOverTheCarItCounts) {
  LevelRun run(kLevels);
  run.Frames(2);
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  // The placement is tried on the template icon itself, so no car has to be collected.
  CollectUIParticle* tpl = run.goals().collectParticles[0]->GetComponent<CollectUIParticle>();
  ASSERT_NE(tpl, nullptr);
  const std::vector<PlaceCase> cases = {
      {{0.5f, 0.5f}, {0, 0}},
      {{0.25f, 0.75f}, {-270, 585}},
      {{1, 0}, {540, -1170}},
  };
  GameObject* spot = run.world().CreateObject("Spot");
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << "," << c.viewport.y);
    // The camera turns the viewport point into a world point at depth 50, and SetPosition has to
    // find the way back. For (0.25, 0.75) that is (-0.25 * 1080, 0.25 * 2340) = (-270, 585).
    spot->SetPosition(cam->ViewportToWorldPoint({c.viewport.x, c.viewport.y, 50}));
    tpl->SetPosition(spot);
    Vector2 a = tpl->rectTransform->anchoredPosition();
    EXPECT_NEAR(a.x, c.expected.x, 0.05f);
    EXPECT_NEAR(a.y, c.expected.y, 0.05f);
    // And it is drawn right over that screen point.
    Vector2 screen = tpl->rectTransform->ScreenRectBottomLeft().center();
    EXPECT_NEAR(screen.x, c.viewport.x * Screen::width(), 0.5f);
    EXPECT_NEAR(screen.y, c.viewport.y * Screen::height(), 0.5f);
  }
}

TEST(CollectUIParticleTest, IconsFlyForFourToSixTenthsLandOnceAndGo) {
  LevelRun run(kLevels);
  ASSERT_TRUE(run.ToPlay());
  LevelGoalManager& g = run.goals();
  // Taken before the move, so that the last check can show that icons and bursts have all gone.
  const int objectsBefore = run.world().ObjectCount();
  g.DecreaseMove(false);
  GameObject* car = LevelRun::SomeCar(7);
  g.MakeAMoveNUpdateLevelGoals(1, 4, car);  // a green car: one icon to "any", one to green
  ASSERT_TRUE(run.Until([] { return LiveIcons().size() == 2; }, 0.1));
  const double spawned = run.world().time().time;

  for (CollectUIParticle* icon : LiveIcons()) {
    // The icon shows the green car, also on its way to the any-colour counter.
    GameObject* pictures = icon->gameObject()->GetChild(0);
    for (int level = 0; level < pictures->childCount(); ++level)
      EXPECT_EQ(pictures->GetChild(level)->activeSelf(), level == 4) << level;
    // Its nose points at the counter it flies to.
    Vector3 nose = icon->gameObject()->rotation() * Vector3::Up();
    Vector3 toAny = g.carColorRequiredTexts[0]->gameObject()->position() - icon->gameObject()->position();
    Vector3 toGreen = g.carColorRequiredTexts[4]->gameObject()->position() - icon->gameObject()->position();
    // The list does not tell which icon flies to which counter, so the better match of the two
    // counts. A dot product above 0.999 means the nose is within about 2.6 degrees of the target.
    float best = std::max(Vector3::Dot(nose, toAny.Normalized()), Vector3::Dot(nose, toGreen.Normalized()));
    EXPECT_GT(best, 0.999f);
  }
  // A start burst plays under each icon's start.
  int bursts = 0;
  // Bursts are made beside the template, under the same parent, and are told apart by their clone
  // name.
  for (GameObject* o : run.goals().collectParticles[0]->parent()->children())
    bursts += o->name().find("IconBurst(Clone)") != std::string::npos;
  EXPECT_EQ(bursts, 2);

  std::vector<double> landings;
  int anyLeft = g.carColorsRequired[0], greenLeft = g.carColorsRequired[4];
  ASSERT_TRUE(run.Until(
      [&] {
        // A landing shows only as a drop in one of the two goals. The old values are refreshed
        // each time, so the next drop is measured afresh.
        if (g.carColorsRequired[0] != anyLeft || g.carColorsRequired[4] != greenLeft) {
          landings.push_back(run.world().time().time - spawned);
          EXPECT_EQ(anyLeft - g.carColorsRequired[0] + greenLeft - g.carColorsRequired[4], 1)
              << "one goal per landing";
          anyLeft = g.carColorsRequired[0];
          greenLeft = g.carColorsRequired[4];
        }
        // The loop goes on for the full second instead of stopping at two landings, so an icon
        // that paid twice would show up as a third entry.
        return run.world().time().time - spawned > 1.0;
      },
      2));
  ASSERT_EQ(landings.size(), 2u);
  for (double t : landings) {
    // The 0.02 s on either side allows for landings being noticed only at frame steps.
    EXPECT_GE(t, 0.4 - 0.02);
    EXPECT_LE(t, 0.6 + 0.02);
  }
  EXPECT_EQ(g.carColorsRequired[0], 29);
  EXPECT_EQ(g.carColorsRequired[4], 4);
  // Icons leave 0.1 s after landing, bursts 1.5 s after they start: nothing is left behind.
  EXPECT_TRUE(LiveIcons().empty());
  // The loop above ended just after 1.0 s, so this brings the time to about 1.6 s, past the 1.5 s
  // life of the bursts.
  run.Wait(0.6);
  EXPECT_EQ(run.world().ObjectCount(), objectsBefore);
}

TEST(CollectUIParticleTest, ACarWithNoOpenGoalSendsNoIcon) {
  LevelRun run(kLevels);
  ASSERT_TRUE(run.ToPlay());
  LevelGoalManager& g = run.goals();
  g.carColorsRequired[0] = 0;  // the any-colour goal is already met
  // Colour 2 has no goal in this level and the any-colour goal is at 0, so there is nothing to
  // count down. The task added for the move must then complete without waiting for an icon.
  g.MakeAMoveNUpdateLevelGoals(1, 2, LevelRun::SomeCar());
  run.Frames(3);
  EXPECT_TRUE(LiveIcons().empty());
  EXPECT_TRUE(g.movePointsTasks.back().IsCompleted());
}

// Remembers every value written under one key.
class RecordingStore final : public SettingsStore {
 public:
  explicit RecordingStore(std::string key) : key_(std::move(key)) {}
  std::vector<int> writes;

 private:
  void Persist(const std::string& key, const SettingValue& value) override {
    if (key == key_ && std::holds_alternative<int>(value)) writes.push_back(std::get<int>(value));
  }
  std::string key_;
};

TEST(CoinMoveToTargetTest, TenCoinsRaiseTheBalanceBy200InStepsOf20AndLeaveNothing) {
  LevelRun run(kLevels, {"coinCount=120"});
  ASSERT_TRUE(run.ToPlay());
  auto recording = std::make_unique<RecordingStore>("coinCount");
  // The plain pointer is taken before ownership moves to SettingsStore, and is good only while
  // this store stays the current one.
  RecordingStore* store = recording.get();
  // The new store starts with the values of the run, so play goes on with the same balance of 120.
  // Copying coinCount may itself be recorded, so the list is cleared afterwards.
  for (const char* key : {"coinCount", "volume", "vibration", "level", "levelNumber"})
    store->SetInt(key, run.store().GetInt(key));
  store->writes.clear();
  SettingsStore::SetCurrent(std::move(recording));

  const int objectsBefore = run.world().ObjectCount();
  ASSERT_TRUE(ParticleManager::instance->coin->GetComponent<CoinMoveToTarget>()->targetTransform);
  ParticleManager::instance->InstantateCoin({0, 10, -10}, 10);
  // Waits for both the tenth payment and the removal of the coins, as the last write alone does
  // not show that the objects have gone.
  ASSERT_TRUE(
      run.Until([&] { return store->writes.size() == 10 && run.world().ObjectCount() == objectsBefore; }, 8));
  std::vector<int> expected;
  // Ten values, from 120 + 20 = 140 to 120 + 10 * 20 = 320. Comparing the whole list shows that
  // each coin pays separately and that no payment is lost or doubled.
  for (int v = 140; v <= 320; v += 20) expected.push_back(v);
  EXPECT_EQ(store->writes, expected);
  EXPECT_EQ(run.ui().coinText->text, "320");
}

TEST(CoinMoveToTargetTest, ACoinAlreadyAtItsTargetPaysAtItsFirstHomingStep) {
  LevelRun run(kLevels);
  ASSERT_TRUE(run.ToPlay());
  GameObject* target = run.world().CreateObject("Target");
  target->SetPosition({3, 10, 3});
  GameObject* coin = run.world().CreateObject("LoneCoin");
  // Only 0.4 units from the target, so the time to payment is almost purely the tumbling delay.
  coin->SetPosition({3, 10, 3.4f});
  auto* mover = coin->AddComponent<CoinMoveToTarget>();
  mover->targetTransform = target;
  run.Frame();  // its first frame draws the tumbling time
  const float delay = mover->delayTimeToMove;
  EXPECT_GE(delay, 0.5f);
  EXPECT_LE(delay, 1.0f);
  const double started = run.world().time().time;
  // The reference turns false once the object is destroyed, which the last check relies on; a
  // plain pointer could not tell.
  Ref<GameObject> ref = coin;
  ASSERT_TRUE(run.Until([&] { return run.store().GetInt("coinCount") == 20; }, 2));
  // One and a half frames of slack, since payment can only fall on a frame step.
  EXPECT_NEAR(run.world().time().time - started, delay, 1.5 * LevelRun::kDt);
  run.Frame();
  EXPECT_FALSE(ref);
}

TEST(CoinMoveToTargetTest, AnInterfaceCoinPopsAndTumblesThenLandsWithABurstOnTheInterface) {
  LevelRun run(kLevels);
  ASSERT_TRUE(run.ToPlay());
  ASSERT_TRUE(ParticleManager::instance->uiParticle);
  // A reward coin of the ladder, shown on the game screen's top row (the ladder itself is hidden in play).
  GameObject* coins = ParticleManager::instance->uiParticle->parent();
  // The search includes hidden objects, because the ladder that holds the coin is not shown in
  // play.
  const CoinMoveToTarget* tmpl = coins->GetComponentInChildren<CoinMoveToTarget>(true);
  ASSERT_NE(tmpl, nullptr);
  GameObject* row = run.ui().coinText->gameObject()->parent();
  // The copy goes under the row of the coin counter, which is visible in play, and is placed
  // before it is switched on so that it pops out from the known start point.
  GameObject* coin = run.world().Instantiate(tmpl->gameObject(), row);
  coin->SetPosition({540, 1000, 0});
  coin->SetActive(true);
  auto* mover = coin->GetComponent<CoinMoveToTarget>();
  const int balance = run.store().GetInt("coinCount");

  run.Frame();
  ASSERT_TRUE(mover->tumbling()) << "an interface coin gets a body of its own";
  const Vector3 start{540, 1000, 0};
  float farthest = 0, turned = 0;
  // Keeps the largest distance and angle seen on the way, since the coin may have come back or
  // turned round again by the end of the tumble.
  while (mover->tumbling()) {
    run.Frame();
    farthest = std::max(farthest, Vector3::Distance(coin->position(), start));
    turned = std::max(turned, Quaternion::Angle(Quaternion::Identity(), coin->localRotation()));
  }
  EXPECT_GT(farthest, 60) << "the coin pops out first (screen pixels)";
  EXPECT_GT(turned, 20) << "and tumbles";

  ASSERT_TRUE(run.Until([&] { return run.store().GetInt("coinCount") == balance + 20; }, 3));
  GameObject* burst = nullptr;
  // The burst must be a direct child of the row and active in the hierarchy; hidden ones are
  // ignored.
  for (GameObject* o : row->children())
    if (o->GetComponent<UiBurst>() && o->activeInHierarchy()) burst = o;
  ASSERT_NE(burst, nullptr) << "the landing burst plays on the interface, beside the coin";
  const Vector3 target = mover->targetTransform->position();
  // Only x and y are compared: z is set to 0 on both sides, so a difference in depth does not
  // matter.
  EXPECT_LT(Vector3::Distance({burst->position().x, burst->position().y, 0}, {target.x, target.y, 0}), 1.0f)
      << "where the coin landed, on the counter";
  Ref<GameObject> ref = burst;
  ASSERT_TRUE(run.Until([&] { return !ref; }, 2)) << "and goes once played";
}

TEST(RemoveWhenPlayedTest, ABurstGoesOnceItsLastParticleHasDied) {
  LevelRun run(kLevels);
  run.Frames(2);
  const int before = run.world().ObjectCount();
  ParticleManager::instance->GenerateParticle({0, 5, 0});
  run.Frame();
  // Exactly one object is added, so the final return to the old count can only mean that the burst
  // has gone.
  EXPECT_EQ(run.world().ObjectCount(), before + 1);
  GameObject* burst = nullptr;
  for (GameObject* o : run.world().RootObjects())
    if (o->GetComponent<RemoveWhenPlayed>()) burst = o;
  ASSERT_NE(burst, nullptr);
  // Particles must be alive at this point; otherwise the removal below would say nothing about
  // waiting for the last one.
  EXPECT_TRUE(burst->GetComponent<ParticleSystem>()->HasLiveParticles());
  ASSERT_TRUE(run.Until([&] { return run.world().ObjectCount() == before; }, 3));
}

}  // namespace
}  // namespace cc
