// Shared helpers for engine tests: a world with a recording journal, a component that writes every
// lifecycle callback into it, and a probe component whose callbacks run test code.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Input.h"
#include "base/Log.h"
#include "core/World.h"

namespace cc::test {

constexpr float kDt = 1.0f / 120.0f;

// The shared record of what happened, in order. "#N" lines mark the start of frame N.
struct Journal {
  std::vector<std::string> lines;
  // Runs after each recorded line (lets a scenario act at a precise callback).
  std::function<void(const std::string&)> hook;
  void Add(const std::string& line) {
    lines.push_back(line);
    if (hook) hook(line);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(lines);
    return out;
  }
};

// Records "Awake A", "OnEnable A", "Start A", "Update A", "Late A", "Fixed A", "OnDisable A", "OnDestroy A"
// where A is `label` or, when empty, the object's name.
class Recorder : public Behaviour<Recorder> {
 public:
  explicit Recorder(Journal* j = nullptr, std::string l = "") : journal(j), label(std::move(l)) {}
  Journal* journal = nullptr;
  std::string label;
  bool recordFixed = false;

  std::string Name() const { return label.empty() ? gameObject()->name() : label; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
  void FixedUpdate() override {
    if (recordFixed) Note("Fixed");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal) journal->Add(std::string(what) + " " + Name());
  }
};

// Runs test code from its callbacks; every hook is optional.
class Probe : public Behaviour<Probe> {
 public:
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onLate, onFixed, onDisable, onDestroy;
  void Awake() override { Call(onAwake); }
  void Start() override { Call(onStart); }
  void Update() override { Call(onUpdate); }
  void LateUpdate() override { Call(onLate); }
  void FixedUpdate() override { Call(onFixed); }
  void OnDisable() override { Call(onDisable); }
  void OnDestroy() override { Call(onDestroy); }

 private:
  void Call(const std::function<void(Probe&)>& f) {
    if (f) f(*this);
  }
};

// Where and when something happened.
struct Moment {
  int frame = -1;
  FramePhase phase = FramePhase::Idle;
  friend bool operator==(const Moment& a, const Moment& b) {
    return a.frame == b.frame && a.phase == b.phase;
  }
};

inline const char* PhaseName(FramePhase p) {
  switch (p) {
    case FramePhase::Idle:
      return "Idle";
    case FramePhase::Time:
      return "Time";
    case FramePhase::Input:
      return "Input";
    case FramePhase::StartPass:
      return "StartPass";
    case FramePhase::Fixed:
      return "Fixed";
    case FramePhase::Tasks:
      return "Tasks";
    case FramePhase::Update:
      return "Update";
    case FramePhase::Tweens:
      return "Tweens";
    case FramePhase::Routines:
      return "Routines";
    case FramePhase::Late:
      return "Late";
    case FramePhase::Removal:
      return "Removal";
    case FramePhase::Draw:
      return "Draw";
    case FramePhase::EndOfFrame:
      return "EndOfFrame";
    case FramePhase::SceneLoad:
      return "SceneLoad";
  }
  return "?";
}

inline std::ostream& operator<<(std::ostream& os, const Moment& m) {
  return os << "frame " << m.frame << " " << PhaseName(m.phase);
}

class WorldTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::Clear();
    Input::Reset();
  }
  void TearDown() override { Log::SetQuiet(false); }

  Moment Now() const { return Moment{world.time().frameCount, world.phase()}; }
  // Steps n frames at dt, marking each frame's start in the journal.
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) {
      std::string mark = std::to_string(world.time().frameCount + 1);
      journal.lines.push_back(mark.insert(0, 1, '#'));
      world.Step(dt);
    }
  }
  // Steps until the given frame has run.
  void RunTo(int frame, float dt = kDt) {
    while (world.time().frameCount < frame) world.Step(dt);
  }
  Recorder* AddRecorder(GameObject* o, const std::string& label = "") {
    // Journal and label are given to the constructor: Awake runs inside AddComponent.
    return o->AddComponent<Recorder>(&journal, label);
  }
  // Registers scene `index` built by `builder` and loads it now.
  void LoadScene(int index, World::SceneBuilder builder) {
    world.RegisterScene(index, "Scene" + std::to_string(index), std::move(builder));
    world.LoadSceneNow(index);
  }

  Journal journal;
  World world;
};

}  // namespace cc::test
