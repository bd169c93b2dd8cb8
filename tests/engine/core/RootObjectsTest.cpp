// The world's list of root objects follows every change of the hierarchy: objects made, cloned, reparented
// either way, removed, and scenes loaded, with the order of creation kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"

namespace cc::test {
namespace {

// Builds small hierarchies in a fresh World and, after a change, compares the names of its root
// objects, in order, with an expected list. Roots turns the world's pointers into names, so
// objects made inside Instantiate or a scene builder can be checked without holding a pointer to
// them.
std::vector<std::string> Roots(const World& w) {
  std::vector<std::string> out;
  for (GameObject* o : w.RootObjects()) out.push_back(o->name());
  return out;
}

TEST(RootObjects, FollowEveryChangeOfTheHierarchyInCreationOrder) {
  World w;
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B");
  w.CreateObject("A1", a);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A", "B"}));

  b->SetParent(a);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A"}));
  GameObject* c = w.CreateObject("C");
  // B was made before C, so it goes back between A and C although it became a root last.
  b->SetParent(nullptr);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A", "B", "C"})) << "creation order, not the order of change";

  w.Instantiate(a, c);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A", "B", "C"}));
  // Without a parent the copy is a root itself and shows its suffixed name; the copy above went
  // under C and left the list unchanged.
  w.Instantiate(c);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A", "B", "C", "C(Clone)"}));

  w.Destroy(b);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A", "B", "C", "C(Clone)"}))
      << "removal waits for the frame's end";
  w.Step(1.0f / 120);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"A", "C", "C(Clone)"}));
}

TEST(RootObjects, ASceneLoadLeavesOnlyTheNewSceneAndWhatIsKept) {
  World w;
  w.RegisterScene(0, "One", [](World& s) {
    s.DontDestroyOnLoad(s.CreateObject("Kept"));
    s.CreateObject("First");
  });
  w.RegisterScene(1, "Two", [](World& s) { s.CreateObject("Second"); });
  w.LoadSceneNow(0);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"Kept", "First"}));
  w.LoadSceneNow(1);
  EXPECT_EQ(Roots(w), (std::vector<std::string>{"Kept", "Second"}));
}

}  // namespace
}  // namespace cc::test
