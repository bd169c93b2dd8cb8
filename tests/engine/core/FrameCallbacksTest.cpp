// The per-frame callbacks reach every component whose type overrides them, wherever in its class tree the
// override sits, clones included, in creation order, and with physics-step callbacks per fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"

namespace cc::test {
namespace {

std::vector<std::string>* gCalls = nullptr;

class Counting : public Behaviour<Counting> {
 public:
  explicit Counting(std::string l = "") : label(std::move(l)) {}
  std::string label;
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
  void FixedUpdate() override { Note("Fixed"); }

 private:
  void Note(const char* what) {
    std::string line = what;
    line += ' ';
    line += label;
    gCalls->push_back(line);
  }
};

// Overrides nothing itself: the frame must still call what its base overrides.
class DerivedCounting : public Counting {
 public:
  using Counting::Counting;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<DerivedCounting>(*this);
  }
};

class Silent : public Behaviour<Silent> {};

class UpdateOnly : public Behaviour<UpdateOnly> {
 public:
  void Update() override { gCalls->push_back("Update only"); }
};

TEST(FrameCallbacks, ReachEveryOverrideInCreationOrderClonesIncluded) {
  std::vector<std::string> calls;
  gCalls = &calls;
  World w;
  w.CreateObject("A")->AddComponent<Counting>("A");
  w.CreateObject("S")->AddComponent<Silent>();
  GameObject* b = w.CreateObject("B");
  b->AddComponent<Silent>();
  b->AddComponent<DerivedCounting>("B");
  w.CreateObject("U")->AddComponent<UpdateOnly>();
  w.Instantiate(b);  // its copy says "B" too, after U

  w.Step(0.02f);  // one fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"Fixed A", "Fixed B", "Fixed B", "Update A", "Update B",
                                             "Update only", "Update B", "Late A", "Late B", "Late B"}));
  gCalls = nullptr;
}

}  // namespace
}  // namespace cc::test
