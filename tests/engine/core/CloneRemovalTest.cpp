// Cloning (what is copied, which references move to the copies, where the clone goes), deferred removal,
// the liveness of references and the life of records, and what a scene load keeps.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace cc::test {
namespace {

class Holder;
// References one level down in a plain struct, one of them in a list, so cloning has to look
// inside a field's own members to redirect them.
struct Nested {
  Ref<Holder> holder;
  std::vector<Ref<GameObject>> objects;
};

// Has a field for several shapes a reference can take: to an object, to a component, through the
// base type Component, in lists and inside a struct. Awake notes the pose and parent it finds,
// which lets a test tell whether the clone was already in place at that moment.
class Holder : public Behaviour<Holder> {
 public:
  int value = 0;
  std::string text;
  Ref<GameObject> child;
  Ref<Holder> self;
  Ref<Holder> peer;
  Ref<Holder> outside;
  Ref<GameObject> outsideObject;
  Ref<Component> asComponent;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Holder>> holders;
  Nested nested;
  // What Awake saw.
  bool awoken = false;
  Vector3 awakePosition;
  Quaternion awakeRotation;
  GameObject* awakeParent = nullptr;
  void Awake() override {
    awoken = true;
    awakePosition = gameObject()->position();
    awakeRotation = gameObject()->rotation();
    awakeParent = gameObject()->parent();
  }
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.01f); }

class CloneTest : public WorldTest {
 protected:
  // X (Holder) > Y (Holder) > Z, and an object O (Holder) outside.
  void SetUp() override {
    WorldTest::SetUp();
    x = world.CreateObject("X");
    y = world.CreateObject("Y", x);
    z = world.CreateObject("Z", y);
    o = world.CreateObject("O");
    hx = x->AddComponent<Holder>();
    hy = y->AddComponent<Holder>();
    ho = o->AddComponent<Holder>();
    x->SetTag("Car");
    x->SetLayer(3);
    y->SetLocalPosition({0, 2, 0});
    y->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    y->SetLocalScale({2, 2, 2});
  }
  GameObject *x, *y, *z, *o;
  Holder *hx, *hy, *ho;
};

TEST_F(CloneTest, CopiesRunTimeValuesAndMovesInnerReferencesToTheCopies) {
  hx->value = 42;  // changed after creation: still copied
  hx->text = "run time";
  hx->child = y;
  hx->self = hx;
  hx->peer = hy;
  hx->outside = ho;
  hx->outsideObject = o;
  hx->asComponent = Ref<Component>(hy);
  // Inner, outer and null entries are mixed, so the copy has to redirect entry by entry and keep
  // order and length: {y, o, z, null} becomes {cy, o, cz, null}.
  hx->objects = {y, o, z, nullptr};
  hx->holders = {hy, ho};
  hx->nested = Nested{hy, {z, o}};
  hy->peer = hx;  // a child pointing back at the root

  GameObject* c = world.Instantiate(x);
  GameObject* cy = c->GetChild(0);
  GameObject* cz = cy->GetChild(0);
  auto* cx = c->GetComponent<Holder>();
  auto* chy = cy->GetComponent<Holder>();
  ASSERT_NE(cx, hx);
  ASSERT_NE(cy, y);

  EXPECT_EQ(c->name(), "X(Clone)");
  EXPECT_EQ(cy->name(), "Y");
  EXPECT_EQ(cz->name(), "Z");
  EXPECT_EQ(c->tag(), "Car");
  EXPECT_EQ(c->layer(), 3);
  EXPECT_EQ(cx->value, 42);
  EXPECT_EQ(cx->text, "run time");
  EXPECT_EQ(cx->child.get(), cy);
  EXPECT_EQ(cx->self.get(), cx);
  EXPECT_EQ(cx->peer.get(), chy);
  EXPECT_EQ(cx->outside.get(), ho);
  EXPECT_EQ(cx->outsideObject.get(), o);
  EXPECT_EQ(cx->asComponent.get(), chy);
  EXPECT_EQ(cx->objects, (std::vector<Ref<GameObject>>{cy, o, cz, nullptr}));
  EXPECT_EQ(cx->holders, (std::vector<Ref<Holder>>{chy, ho}));
  EXPECT_EQ(cx->nested.holder.get(), chy);
  EXPECT_EQ(cx->nested.objects, (std::vector<Ref<GameObject>>{cz, o}));
  EXPECT_EQ(chy->peer.get(), cx);
  // The template is untouched.
  EXPECT_EQ(hx->child.get(), y);
  EXPECT_EQ(hx->objects, (std::vector<Ref<GameObject>>{y, o, z, nullptr}));
  EXPECT_EQ(hy->peer.get(), hx);
  // Local poses of the copied hierarchy are kept.
  ExpectNear(cy->localPosition(), {0, 2, 0});
  ExpectSameRotation(cy->localRotation(), Quaternion::Euler(0, 30, 0));
  ExpectNear(cy->localScale(), {2, 2, 2});
}

TEST_F(CloneTest, CopiesTheEnabledFlagAndLeavesOutWhatWasRemoved) {
  hy->SetEnabled(false);
  hy->awoken = false;  // the flag is a field like any other: copied
  world.CreateObject("Gone", x);
  Destroy(x->Find("Gone"));
  Destroy(hx);
  // Both removals are deferred, so a frame must pass before cloning for the template to be without
  // them.
  world.Step(kDt);
  GameObject* c = world.Instantiate(x);
  EXPECT_EQ(c->childCount(), 1);
  EXPECT_EQ(c->GetComponent<Holder>(), nullptr);
  auto* chy = c->GetChild(0)->GetComponent<Holder>();
  ASSERT_NE(chy, nullptr);
  EXPECT_FALSE(chy->enabled());
  // Since the template's flag was cleared, true here can only come from the clone's own Awake.
  EXPECT_TRUE(chy->awoken);  // creation runs for disabled components too
}

// Position and angles are in world space, also when a parent is given.
struct PlaceCase {
  const char* name;
  bool withParent;
  Vector3 position;
  Vector3 euler;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class ClonePlacement : public CloneTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ClonePlacement, PutsTheCloneWhereAskedBeforeItsCreationRuns) {
  const PlaceCase& pc = GetParam();
  GameObject* parent = world.CreateObject("Parent");
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  x->SetPosition({-3, 1, 4});
  Quaternion rot = Quaternion::Euler(pc.euler);
  // The parent makes world and local poses differ: for the target (1,2,3) the clone's local
  // position must be (-1.5,1,-4.5), since scaling by 2 gives (-3,2,-9), the quarter turn about y
  // gives (-9,2,3) and adding (10,0,0) gives (1,2,3). Taken as a local position, the same target
  // would land at (16,4,-2).
  GameObject* c = world.Instantiate(x, pc.position, rot, pc.withParent ? parent : nullptr);
  EXPECT_EQ(c->parent(), pc.withParent ? parent : nullptr);
  ExpectNear(c->position(), pc.position);
  ExpectSameRotation(c->rotation(), rot);
  // The copied child keeps its local pose under the clone.
  ExpectNear(c->GetChild(0)->position(), c->TransformPoint({0, 2, 0}));
  auto* h = c->GetComponent<Holder>();
  ASSERT_TRUE(h->awoken);
  ExpectNear(h->awakePosition, pc.position);
  ExpectSameRotation(h->awakeRotation, rot);
  EXPECT_EQ(h->awakeParent, c->parent());
}

INSTANTIATE_TEST_SUITE_P(Placements, ClonePlacement,
                         ::testing::Values(PlaceCase{"AtTheRoot", false, {1, 2, 3}, {0, 45, 0}},
                                           PlaceCase{
                                               "UnderARotatedScaledParent", true, {1, 2, 3}, {10, 20, 30}},
                                           PlaceCase{"AtTheParentsOrigin", true, {10, 0, 0}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloneTest, AParentOnlyCloneGoesUnderTheParentAndAwakensThere) {
  GameObject* parent = world.CreateObject("Parent");
  parent->SetPosition({5, 0, 0});
  GameObject* c = world.Instantiate(x, parent);
  EXPECT_EQ(c->parent(), parent);
  EXPECT_EQ(parent->childCount(), 1);
  auto* h = c->GetComponent<Holder>();
  EXPECT_EQ(h->awakeParent, parent);
  // No position is asked for, so the test only requires that Awake saw the place where the clone
  // ended up.
  ExpectNear(h->awakePosition, c->position());
}

TEST_F(CloneTest, CloningUnderAnInactiveParentCreatesNothingUntilActivation) {
  GameObject* parent = world.CreateObject("Parent");
  parent->SetActive(false);
  // Awake already ran on the template and the flag is copied with the other fields; with it
  // cleared first, a true flag on the clone can only mean that its own Awake ran.
  hx->awoken = false;
  GameObject* c = world.Instantiate(x, {1, 1, 1}, Quaternion::Identity(), parent);
  auto* h = c->GetComponent<Holder>();
  EXPECT_FALSE(h->awoken);
  EXPECT_FALSE(c->activeInHierarchy());
  parent->SetActive(true);
  // No frame is stepped in between: activation runs the pending Awake before SetActive returns.
  EXPECT_TRUE(h->awoken);
  ExpectNear(h->awakePosition, {1, 1, 1});
}

// ---------------------------------------------------------------------------------------------------------
// Removal

class RemovalTest : public CloneTest {};

TEST_F(RemovalTest, RemovedRecordsStayReadableAndWritableWhileReferencesReportThemGone) {
  hx->value = 5;
  Ref<Holder> rx = hx;
  Ref<Holder> ry = hy;
  Ref<GameObject> rz = z;
  Ref<GameObject> ro = o;
  bool aliveInLate = false;
  auto* p = o->AddComponent<Probe>();
  p->onUpdate = [&](Probe&) {
    // Requested in frame 2's update, the removal takes effect only after that frame's late
    // updates, which is why the references still hold in onLate and are false once RunTo(2)
    // returns.
    if (world.time().frameCount == 2) Destroy(x);
  };
  p->onLate = [&](Probe&) {
    if (world.time().frameCount == 2) aliveInLate = rx && ry && rz && rx->gameObject()->activeInHierarchy();
  };
  RunTo(1);
  EXPECT_TRUE(rx);
  RunTo(2);
  EXPECT_TRUE(aliveInLate);
  EXPECT_FALSE(rx);
  EXPECT_FALSE(ry);
  EXPECT_FALSE(rz);
  EXPECT_TRUE(ro);
  // IsSet tells whether the reference names a target, not whether that target is alive, so it
  // stays true.
  EXPECT_TRUE(rx.IsSet());
  // The records themselves are still there, for code that reaches them on purpose (get()).
  EXPECT_EQ(rx.get()->value, 5);
  rx.get()->value = 9;
  rx.get()->text = "after removal";
  EXPECT_EQ(rx.get()->value, 9);
  EXPECT_EQ(rx.get()->text, "after removal");
  EXPECT_EQ(rx.get()->gameObject()->name(), "X");
  EXPECT_EQ(rz.get()->name(), "Z");
  EXPECT_EQ(world.FindObject("X"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 1);
  RunTo(5);
  EXPECT_EQ(rx.get()->value, 9);
}

#ifndef NDEBUG
// `->` through a Ref whose object is gone is a stale handle (an `IsSet()` written where `if (ref)` was
// meant): debug builds stop at it.
TEST_F(RemovalTest, ReachingAGoneObjectThroughArrowStopsADebugBuild) {
  Ref<Holder> rx = hx;
  Destroy(x);
  RunTo(2);
  ASSERT_FALSE(rx);
  // The statement runs in a child process, so the test goes on after the stop; the empty pattern
  // accepts any output.
  EXPECT_DEATH((void)rx->value, "");
  EXPECT_EQ(rx.get()->value, hx->value);
}
#endif

TEST_F(RemovalTest, RemovingAComponentLeavesItsObject) {
  Ref<Holder> rx = hx;
  Ref<GameObject> obj = x;
  Destroy(hx);
  EXPECT_TRUE(rx);
  world.Step(kDt);
  EXPECT_FALSE(rx);
  EXPECT_TRUE(obj);
  EXPECT_EQ(x->GetComponent<Holder>(), nullptr);
  EXPECT_EQ(x->GetComponentInChildren<Holder>(), hy);
}

TEST_F(RemovalTest, DelayedRemovalCountsScaledGameTime) {
  RunTo(10);
  world.SetTimeScale(0.5f);
  Ref<GameObject> rx = x;
  Destroy(x, 0.25f);  // 60 frames at half speed
  // At half speed 0.25 seconds of game time take 0.5 seconds of steps, 60 frames, so the request
  // made at frame 10 falls due at frame 70 and not a frame earlier.
  RunTo(69);
  EXPECT_TRUE(rx);
  RunTo(70);
  EXPECT_FALSE(rx);

  Ref<GameObject> ro = o;
  world.SetTimeScale(0);
  Destroy(o, 0.01f);
  // With the scale at 0 game time stands still, so 130 frames do not use up even 0.01 seconds;
  // once it runs again, two frames are enough.
  RunTo(200);
  EXPECT_TRUE(ro);
  world.SetTimeScale(1);
  RunTo(202);
  EXPECT_FALSE(ro);
}

TEST_F(RemovalTest, RepeatedAndLateRemovalRequestsAreHarmless) {
  int destroyed = 0;
  x->AddComponent<Probe>()->onDestroy = [&](Probe&) { ++destroyed; };
  Destroy(x);
  Destroy(x);
  // Asks for a delay that ends before frame 30, when x is long gone; it must not bring a second
  // onDestroy.
  Destroy(x, 0.1f);
  Destroy(hx);
  RunTo(30);
  Destroy(x);
  Destroy(nullptr);
  RunTo(32);
  EXPECT_EQ(destroyed, 1);
}

// Waits before it counts, so starting it leaves n alone and a higher count proves that a frame
// resumed it.
Routine Forever(int* n) {
  while (true) {
    co_await WaitForFrame{};
    ++*n;
  }
}

TEST_F(RemovalTest, NothingStartedByTheLastCallbacksOutlivesTheRemoval) {
  int runs = 0;
  auto startMore = [&](Probe& p) {
    p.StartCoroutine(Forever(&runs));
    // 0.05 seconds is 6 frames, so stepping on to frame 30 below would show a call that had
    // survived.
    p.Invoke([&] { ++runs; }, 0.05f);
  };
  Probe* whole = world.CreateObject("Whole")->AddComponent<Probe>();
  Probe* single = world.CreateObject("Single")->AddComponent<Probe>();
  // One probe loses its whole object and the other only itself, so both ways of removal must clear
  // what the last callbacks start.
  for (Probe* p : {whole, single}) {
    p->onDisable = startMore;
    p->onDestroy = startMore;
  }
  RunTo(1);
  Destroy(whole->gameObject());
  Destroy(single);
  RunTo(2);
  EXPECT_EQ(world.RoutineCount(), 0);
  EXPECT_FALSE(whole->IsInvoking());
  EXPECT_FALSE(single->IsInvoking());
  RunTo(30);
  EXPECT_EQ(runs, 0);
}

TEST_F(RemovalTest, ComponentsAddedByTheLastCallbacksDoNotDisturbTheirPass) {
  GameObject* g = world.CreateObject("Growing");
  int disables = 0;
  // Both probes add to the component list while it is being walked, 8 Holders each time, so a pass
  // that kept an iterator or reference into the list would be left with a dangling one.
  auto grow = [&](Probe& p) {
    ++disables;
    for (int i = 0; i < 8; ++i) p.gameObject()->AddComponent<Holder>();  // enough to reallocate the list
  };
  g->AddComponent<Probe>()->onDisable = grow;
  g->AddComponent<Probe>()->onDisable = grow;
  g->SetActive(false);
  EXPECT_EQ(disables, 2);
  g->SetActive(true);
  Destroy(g);
  RunTo(1);
  EXPECT_EQ(disables, 4);
  EXPECT_FALSE(Ref<GameObject>(g));
}

// ---------------------------------------------------------------------------------------------------------
// Scene loads

class SceneTest : public WorldTest {};

// Counts before its first wait, unlike Forever, so ten frames after the start n is 11.
Routine Tick(int* n) {
  while (true) {
    ++*n;
    co_await WaitForFrame{};
  }
}

TEST_F(SceneTest, ALoadKeepsPersistentObjectsWithTheirChildrenRoutinesAndPendingRemovals) {
  GameObject* keep = nullptr;
  GameObject* doomed = nullptr;
  world.RegisterScene(0, "First", [&](World& w) {
    keep = w.CreateObject("Keep");
    w.CreateObject("KeepChild", keep);
    w.CreateObject("Old");
    doomed = w.CreateObject("KeptForAWhile");
  });
  world.RegisterScene(1, "Second", [](World& w) { w.CreateObject("New"); });
  world.LoadSceneNow(0);
  world.DontDestroyOnLoad(keep);
  world.DontDestroyOnLoad(doomed);
  int ticks = 0;
  keep->AddComponent<Probe>()->StartCoroutine(Tick(&ticks));
  Ref<GameObject> old = world.FindObject("Old");
  Ref<GameObject> kept = doomed;
  // Due after 60 frames, well past the load in frame 1, so the request itself has to survive the
  // change of scene.
  Destroy(doomed, 0.5f);
  world.LoadScene(1);
  // LoadScene only files a request, which the next frame carries out; LoadSceneNow switches before
  // it returns.
  EXPECT_EQ(world.activeSceneIndex(), 0);
  RunTo(1);
  EXPECT_EQ(world.activeSceneIndex(), 1);
  EXPECT_FALSE(old);  // its record is freed by now; asking is still safe
  EXPECT_NE(world.FindObject("Keep"), nullptr);
  EXPECT_NE(world.FindObject("KeepChild"), nullptr);
  EXPECT_NE(world.FindObject("New"), nullptr);
  RunTo(10);
  EXPECT_EQ(ticks, 11);
  EXPECT_TRUE(kept);
  RunTo(60);
  EXPECT_FALSE(kept);
  // Keep, KeepChild and New are left: Old went with its scene, and the delayed removal has taken
  // the fourth.
  EXPECT_EQ(world.ObjectCount(), 3);
}

TEST_F(SceneTest, ABuildThatPutsObjectsUnderAKeptObjectCreatesThemAfterTheBuild) {
  GameObject* keep = nullptr;
  Probe* probe = nullptr;
  bool buildDone = false;
  std::vector<std::string> seen;
  world.RegisterScene(0, "First", [&](World& w) { keep = w.CreateObject("Keep"); });
  world.RegisterScene(1, "Second", [&](World& w) {
    probe = w.CreateObject("Under kept", keep)->AddComponent<Probe>();
    // The hook is set after AddComponent returns, so an Awake run inside AddComponent would go
    // unrecorded and "after build" would be missing from the list.
    probe->onAwake = [&](Probe&) { seen.push_back(buildDone ? "after build" : "during build"); };
    probe->onStart = [&](Probe&) { seen.push_back("start"); };
    buildDone = true;
  });
  world.LoadSceneNow(0);
  world.DontDestroyOnLoad(keep);
  world.LoadSceneNow(1);
  EXPECT_TRUE(probe->gameObject()->activeInHierarchy());
  RunTo(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"after build", "start"}));
}

TEST_F(SceneTest, LoadingAnUnknownSceneSaysSoAndKeepsTheCurrentOne) {
  world.RegisterScene(0, "Only", [](World& w) { w.CreateObject("a"); });
  world.LoadSceneNow(0);
  world.LoadScene(7);
  // LoadScene takes effect in a later frame, so stepping is needed to show that scene 0 stays.
  RunTo(2);
  EXPECT_EQ(world.activeSceneIndex(), 0);
  EXPECT_NE(world.FindObject("a"), nullptr);
  EXPECT_TRUE(Log::Contains("7"));
}

}  // namespace
}  // namespace cc::test
