// The order of component callbacks across scene builds, cloning, activation, removal and enabling.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace cc::test {
namespace {

using Lines = std::vector<std::string>;

// Builds scenes of recording components and runs frames; the callbacks leave lines in the journal,
// which a test takes and compares with the order it expects. The members are public because the
// scenario lambdas below work on the fixture from outside.
class LifecycleTest : public WorldTest {
 public:
  // Builds scene 0 with `build` and returns the journal of the build.
  void Build(const std::function<void(World&)>& build) { LoadScene(0, build); }
  // Tries the names of the roots first and only then looks below them, so a root wins over a child
  // of the same name. Inactive objects are found too, which the scenarios need to wake T or S. A
  // name that is not there, such as that of a removed object, gives null.
  GameObject* Obj(const std::string& name) {
    for (GameObject* o : world.RootObjects())
      if (o->name() == name) return o;
    for (GameObject* r : world.RootObjects())
      if (GameObject* c = r->Find(name)) return c;
    return nullptr;
  }
  // A scene of recording objects: A, B (two components B1, B2), and an inactive template T with child U.
  void StandardScene() {
    Build([this](World& w) {
      AddRecorder(w.CreateObject("A"));
      GameObject* b = w.CreateObject("B");
      AddRecorder(b, "B1");
      AddRecorder(b, "B2");
      // T is switched off before the build ends, so neither T nor U is awakened; their Awake waits
      // for the first activation.
      GameObject* t = w.CreateObject("T");
      AddRecorder(t);
      AddRecorder(w.CreateObject("U", t));
      t->SetActive(false);
    });
  }
  // Writes a line as soon as it starts and one more at each resume. The name is taken by value
  // because the coroutine outlives the call that made it: a reference to a temporary string would
  // dangle at the first resume. The journal is held by reference and must outlive the routine.
  Routine Ticker(Journal& j, std::string name) {
    while (true) {
      j.Add("tick " + name);
      co_await WaitForFrame{};
    }
  }
};

// A script and the journal it must leave behind. A script that takes the journal midway drops the
// lines written so far, so expected starts after the last such call.
struct Scenario {
  const char* name;
  std::function<void(LifecycleTest&)> run;
  Lines expected;
};
// Keeps a failing parameter readable: gtest prints the name and not the bytes of the struct.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class CallbackOrder : public LifecycleTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(CallbackOrder, MatchesTheRecordedSequence) {
  GetParam().run(*this);
  // The comparison is exact, so an extra callback fails the scenario just as a missing or
  // misplaced one does.
  EXPECT_EQ(journal.Take(), GetParam().expected);
}

// Read together, the lists give the order inside a frame: waiting Starts, Updates, Starts of what
// woke during the Updates, routines and timed calls, LateUpdates, and last the removals or a scene
// load. "#n" opens frame n. Within a phase, components go in creation order.
const Scenario kScenarios[] = {
    {"SceneBuildAwakensEverythingBeforeAnyStart",
     [](LifecycleTest& t) {
       // Creation waits until this function returns, so switches set inside it already count: B2
       // gets Awake without OnEnable, and C gets neither. Awake and OnEnable come in pairs, one
       // component at a time, and not as two passes.
       t.Build([&t](World& w) {
         GameObject* a = w.CreateObject("A");
         t.AddRecorder(a);
         t.AddRecorder(w.CreateObject("A1", a));
         GameObject* b = w.CreateObject("B");
         t.AddRecorder(b, "B1");
         t.AddRecorder(b, "B2")->SetEnabled(false);  // created, never enabled, never started
         GameObject* c = w.CreateObject("C");
         t.AddRecorder(c);
         c->SetActive(false);  // nothing at all
       });
       t.Frames(2);
     },
     {"Awake A", "OnEnable A", "Awake A1", "OnEnable A1", "Awake B1",  "OnEnable B1", "Awake B2", "#1",
      "Start A", "Start A1",   "Start B1", "Update A",    "Update A1", "Update B1",   "Late A",   "Late A1",
      "Late B1", "#2",         "Update A", "Update A1",   "Update B1", "Late A",      "Late A1",  "Late B1"}},

    {"CloningAnActiveTemplateCallsAwakeAndEnableInsideTheCall",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) { t.AddRecorder(w.CreateObject("K")); });
       t.Frames(1);
       t.journal.Add("clone");
       // Awake and OnEnable run before this call returns and therefore write the clone's own name,
       // K(Clone). Start waits for the next frame and already writes the label K2.
       GameObject* c = t.world.Instantiate(t.Obj("K"));
       // Set right after the clone call: seen by Start, not by Awake.
       c->GetComponent<Recorder>()->label = "K2";
       t.journal.Add("set");
       t.Frames(1);
     },
     {"Awake K", "OnEnable K", "#1", "Start K", "Update K", "Late K", "clone", "Awake K(Clone)",
      "OnEnable K(Clone)", "set", "#2", "Start K2", "Update K", "Update K2", "Late K", "Late K2"}},

    {"CloneOfAnInactiveTemplateWaitsForActivation",
     [](LifecycleTest& t) {
       t.StandardScene();
       t.journal.Take();
       // The copy is inactive like T, so no callback runs here and "cloned" is the first line.
       // That leaves room to set fields which Awake will then see.
       GameObject* c = t.world.Instantiate(t.Obj("T"));
       c->GetComponent<Recorder>()->label = "C";  // like a car taking its level before it wakes
       t.journal.Add("cloned");
       t.Frames(1);
       t.journal.Add("activate");
       // Awakens C and its child U inside the call, between "activate" and "activated". Start
       // waits for frame 2, where both come after the older A, B1 and B2.
       c->SetActive(true);
       t.journal.Add("activated");
       t.Frames(1);
     },
     {"cloned",    "#1",      "Start A", "Start B1", "Start B2", "Update A",   "Update B1", "Update B2",
      "Late A",    "Late B1", "Late B2", "activate", "Awake C",  "OnEnable C", "Awake U",   "OnEnable U",
      "activated", "#2",      "Start C", "Start U",  "Update A", "Update B1",  "Update B2", "Update C",
      "Update U",  "Late A",  "Late B1", "Late B2",  "Late C",   "Late U"}},

    {"ActivationDuringUpdateStartsBeforeLateAndUpdatesNextFrame",
     [](LifecycleTest& t) {
       t.StandardScene();
       t.Frames(1);
       t.journal.Take();
       // The hook runs from inside the journal after a line is written, so T wakes in the middle
       // of the Update pass. It also sees the lines this causes, such as "Awake T", and the
       // comparison keeps it from acting on those.
       t.journal.hook = [&t](const std::string& line) {
         if (line == "Update A") t.Obj("T")->SetActive(true);
       };
       t.Frames(1);
       // Cleared so that "Update A" in frame 3 does not trigger the activation again.
       t.journal.hook = nullptr;
       t.Frames(1);
     },
     {"#2",        "Update A", "Awake T",  "OnEnable T", "Awake U",   "OnEnable U", "Update B1",
      "Update B2", "Start T",  "Start U",  "Late A",     "Late B1",   "Late B2",    "Late T",
      "Late U",    "#3",       "Update A", "Update B1",  "Update B2", "Update T",   "Update U",
      "Late A",    "Late B1",  "Late B2",  "Late T",     "Late U"}},

    {"ActivationDuringARoutineStartsNextFrame",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         GameObject* s = w.CreateObject("S");
         t.AddRecorder(s);
         s->SetActive(false);
       });
       t.Frames(1);
       t.journal.Take();
       // A static function and not a capturing lambda: a coroutine keeps its parameters alive
       // across a wait, but not the captures of a lambda object that has gone.
       struct Local {
         static Routine Wake(Journal& j, GameObject* s) {
           co_await WaitForFrame{};
           j.Add("routine");
           s->SetActive(true);
         }
       };
       auto* a = t.Obj("A")->GetComponent<Recorder>();
       // The routine resumes in frame 2 after the Updates, when the Starts for that frame are
       // over. S therefore awakens at once but gets neither Start nor LateUpdate until frame 3.
       a->StartCoroutine(Local::Wake(t.journal, t.Obj("S")));
       t.Frames(2);
     },
     {"#2", "Update A", "routine", "Awake S", "OnEnable S", "Late A", "#3", "Start S", "Update A", "Update S",
      "Late A", "Late S"}},

    {"RemovalRunsCallbacksUntilTheRemovalPhaseThenDisablesAndDestroys",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         GameObject* p = w.CreateObject("P");
         t.AddRecorder(p);
         t.AddRecorder(w.CreateObject("Q", p));
         GameObject* d = w.CreateObject("D");
         t.AddRecorder(d);
         d->SetActive(false);  // never created: removed without callbacks
       });
       t.Frames(1);
       t.journal.Take();
       // P and its child Q still get Update and LateUpdate in frame 2. The removal then makes two
       // passes, OnDisable for both before OnDestroy for either. In frame 3 the hook fires again,
       // Obj returns null, and Destroy of null does nothing.
       t.journal.hook = [&t](const std::string& line) {
         if (line == "Update A") {
           Destroy(t.Obj("P"));
           Destroy(t.Obj("D"));
         }
       };
       t.Frames(2);
     },
     {"#2", "Update A", "Update P", "Update Q", "Late A", "Late P", "Late Q", "OnDisable P", "OnDisable Q",
      "OnDestroy P", "OnDestroy Q", "#3", "Update A", "Late A"}},

    {"DisablingAComponentStopsItsCallbacksAndStartWaitsForTheFirstEnable",
     [](LifecycleTest& t) {
       Recorder* late = nullptr;
       t.Build([&](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         late = t.AddRecorder(w.CreateObject("L"));
         late->SetEnabled(false);
       });
       t.Frames(1);
       auto* a = t.Obj("A")->GetComponent<Recorder>();
       // Calls OnDisable at once, ahead of "#2". Frame 2 then stays empty, because L is not
       // enabled either.
       a->SetEnabled(false);
       t.Frames(1);
       a->SetEnabled(true);
       // L had its Awake in the build but no Start so far, so frame 3 starts it. A was started in
       // frame 1 and only gets OnEnable again.
       late->SetEnabled(true);
       t.Frames(1);
       a->SetEnabled(true);  // already enabled: nothing
     },
     {"Awake A", "OnEnable A", "Awake L", "#1", "Start A", "Update A", "Late A", "OnDisable A", "#2",
      "OnEnable A", "OnEnable L", "#3", "Start L", "Update A", "Update L", "Late A", "Late L"}},

    {"ARoutineStopsWhenItsObjectIsRemoved",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         t.AddRecorder(w.CreateObject("B"));
       });
       auto* b = t.Obj("B")->GetComponent<Recorder>();
       b->StartCoroutine(t.Ticker(t.journal, "B"));
       t.Frames(1);
       t.journal.Take();
       // B is only marked during the Updates, so its routine still ticks once in frame 2 before
       // the removal ends it. The count of 0 below shows that the routine is dropped, not merely
       // left unresumed.
       t.journal.hook = [&t](const std::string& line) {
         if (line == "Update A") Destroy(t.Obj("B"));
       };
       t.Frames(2);
       EXPECT_EQ(t.world.RoutineCount(), 0);
     },
     {"#2", "Update A", "Update B", "tick B", "Late A", "Late B", "OnDisable B", "OnDestroy B", "#3",
      "Update A", "Late A"}},

    {"DeactivationStopsRoutinesForGoodButNotTimedCalls",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) { t.AddRecorder(w.CreateObject("A")); });
       auto* a = t.Obj("A")->GetComponent<Recorder>();
       a->StartCoroutine(t.Ticker(t.journal, "A"));
       // With no delay and an interval of one frame, the call falls due once per frame, which
       // makes a missed or doubled call visible.
       a->InvokeRepeating([&t] { t.journal.Add("invoke A"); }, 0, kDt);
       t.Frames(1);
       t.journal.Take();
       // Ends the routine: no "tick A" follows, not even after the object is active again. The
       // timed call goes on, so frame 2 has "invoke A" without an Update.
       t.Obj("A")->SetActive(false);
       t.Frames(1);
       t.Obj("A")->SetActive(true);
       t.Frames(1);
     },
     {"OnDisable A", "#2", "invoke A", "OnEnable A", "#3", "Update A", "invoke A", "Late A"}},

    {"ACallbackPassNeverVisitsComponentsAddedDuringIt",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         t.AddRecorder(w.CreateObject("B"));
       });
       t.Frames(1);
       t.journal.Take();
       // N wakes during the Updates, so it misses that pass but is started in time for LateUpdate.
       // M wakes during the LateUpdates, misses the rest of the frame, and has its Start at the
       // beginning of frame 3.
       t.journal.hook = [&t](const std::string& line) {
         if (line == "Update A") t.AddRecorder(t.Obj("B"), "N");  // added in Update: Start before Late
         if (line == "Late A") t.AddRecorder(t.Obj("B"), "M");    // added in Late: nothing more this frame
       };
       t.Frames(1);
       // Left in place, the hook would add another N and M in frame 3.
       t.journal.hook = nullptr;
       t.Frames(1);
     },
     {"#2",       "Update A",   "Awake N",  "OnEnable N", "Update B", "Start N", "Late A",
      "Awake M",  "OnEnable M", "Late B",   "Late N",     "#3",       "Start M", "Update A",
      "Update B", "Update N",   "Update M", "Late A",     "Late B",   "Late N",  "Late M"}},

    {"AStartThatActivatesAnotherObjectDefersItsStartToTheUpdatePhase",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         t.AddRecorder(w.CreateObject("B"));
       });
       t.journal.hook = [&t](const std::string& line) {
         // S does not cut into the running pass: its Start comes after B's, yet before the first
         // Update. It therefore gets Update and LateUpdate in the same frame, unlike an object
         // woken during the Updates.
         if (line == "Start A") t.AddRecorder(t.world.CreateObject("S"));
       };
       t.Frames(1);
     },
     {"Awake A", "OnEnable A", "Awake B", "OnEnable B", "#1", "Start A", "Awake S", "OnEnable S", "Start B",
      "Start S", "Update A", "Update B", "Update S", "Late A", "Late B", "Late S"}},

    {"ASceneLoadRemovesTheOldSceneAndBuildsTheNewOneStartingNextFrame",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) {
         t.AddRecorder(w.CreateObject("A"));
         GameObject* keep = w.CreateObject("Keep");
         t.AddRecorder(keep);
         // Keep gets no OnDisable, OnDestroy or second Start from the load, and in frame 3 it
         // comes before the newer N.
         w.DontDestroyOnLoad(keep);
       });
       t.world.RegisterScene(1, "Next", [&t](World& w) { t.AddRecorder(w.CreateObject("N")); });
       t.Frames(1);
       t.journal.Take();
       t.journal.hook = [&t](const std::string& line) {
         // Only asks for the load, so frame 2 finishes its LateUpdates first. A is then removed
         // and scene 1 built in the same frame, and N has its Start in frame 3.
         if (line == "Update A") t.world.LoadScene(1);
       };
       t.Frames(2);
     },
     {"#2", "Update A", "Update Keep", "Late A", "Late Keep", "OnDisable A", "OnDestroy A", "Awake N",
      "OnEnable N", "#3", "Start N", "Update Keep", "Update N", "Late Keep", "Late N"}},

    {"AComponentAddedToAnActiveObjectAwakensAtOnceAndStartsBeforeItsFirstUpdate",
     [](LifecycleTest& t) {
       t.Build([&t](World& w) { w.CreateObject("A"); });
       t.Frames(1);
       t.AddRecorder(t.Obj("A"), "X");
       t.journal.Add("added");
       // Off and on again before the first frame: OnDisable and OnEnable run at once, Awake is not
       // repeated, and the Start still waiting runs once in frame 2.
       t.Obj("A")->SetActive(false);
       t.Obj("A")->SetActive(true);
       t.Frames(1);
       // Asked for between two frames, the removal still waits for the end of the next one, so X
       // gets a full Update and LateUpdate in frame 3. The object itself stays.
       Destroy(t.Obj("A")->GetComponent<Recorder>());
       t.journal.Add("asked");
       t.Frames(1);
       EXPECT_EQ(t.Obj("A")->GetComponent<Recorder>(), nullptr);
     },
     {"#1", "Awake X", "OnEnable X", "added", "OnDisable X", "OnEnable X", "#2", "Start X", "Update X",
      "Late X", "asked", "#3", "Update X", "Late X", "OnDisable X", "OnDestroy X"}},
};

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, CallbackOrder, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  Build([this](World& w) {
    AddRecorder(w.CreateObject("A"));
    w.CreateObject("Off")->SetActive(false);
  });
  journal.Take();
  GameObject* a = Obj("A");
  // A's own switch is not touched; it goes inactive through its parent. The move calls OnDisable
  // at once, and moving back to the root calls OnEnable, with no frame between them.
  a->SetParent(Obj("Off"));
  EXPECT_FALSE(a->activeInHierarchy());
  a->SetParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(journal.Take(), (Lines{"OnDisable A", "OnEnable A"}));
}

TEST_F(LifecycleTest, StartRunsOnceEvenWhenDisabledAndEnabledBeforeIt) {
  Build([this](World& w) { AddRecorder(w.CreateObject("A")); });
  // Turned off and on twice, once by the component and once by its object, before any frame has
  // run. A Start queued again at each OnEnable would show up as a count above 1.
  Obj("A")->GetComponent<Recorder>()->SetEnabled(false);
  Obj("A")->GetComponent<Recorder>()->SetEnabled(true);
  Obj("A")->SetActive(false);
  Obj("A")->SetActive(true);
  Frames(2);
  auto lines = journal.Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start A"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Awake A"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Update A"), 2);
}

TEST_F(LifecycleTest, StartingARoutineOnAnInactiveObjectDoesNothingAndSaysSo) {
  Build([this](World& w) {
    GameObject* o = w.CreateObject("Sleeper");
    AddRecorder(o);
    o->SetActive(false);
  });
  auto* r = Obj("Sleeper")->GetComponent<Recorder>();
  // The refused start returns an unset handle, leaves no routine in the world and logs the
  // object's name.
  RoutineHandle h = r->StartCoroutine(Ticker(journal, "Sleeper"));
  EXPECT_FALSE(h.IsSet());
  EXPECT_EQ(world.RoutineCount(), 0);
  EXPECT_TRUE(Log::Contains("Sleeper"));
  Frames(2);
  // Ticker writes before its first wait, so even a single run would leave this line. The journal
  // has not been taken since the build, so the moment of the refused start is covered as well.
  for (auto& l : journal.Take()) EXPECT_NE(l, "tick Sleeper");
}

}  // namespace
}  // namespace cc::test
