// Enter events as components hear them: every component of both objects that handles the event hears
// it once (disabled ones too, and those whose handler comes from a base class), and a component lookup
// by a final type finds just that type, on clones too.
#include <gtest/gtest.h>

#include <vector>

#include "core/World.h"
#include "physics/Physics.h"

namespace cc {
namespace {

struct Heard {
  std::vector<Collider*> triggers;
  std::vector<Collider*> contacts;
};

class Listener final : public Behaviour<Listener> {
 public:
  // Must be set before the first event, since the handlers use it unchecked.
  Heard* log = nullptr;
  void OnTriggerEnter(Collider* other) override { log->triggers.push_back(other); }
  void OnCollisionEnter(const Collision& c) override { log->contacts.push_back(c.collider); }
};

class ListenerBase : public Component {
 public:
  Heard* log = nullptr;
  void OnTriggerEnter(Collider* other) override { log->triggers.push_back(other); }
  void OnCollisionEnter(const Collision& c) override { log->contacts.push_back(c.collider); }
};

// Handles the events through its base only.
class InheritedListener final : public ListenerBase {
 public:
  // Copies the whole component, log included, so a clone reports into the same Heard as its
  // original.
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<InheritedListener>(*this);
  }
};

// Handles nothing; it stands on the object to be passed over by events and told apart in lookups.
class Bystander final : public Behaviour<Bystander> {};

struct EventFixture : ::testing::Test {
  World world;
  // Declared after world because it is built from it; members are set up in this order and torn
  // down in reverse.
  PhysicsSystem physics{world};

  struct Side {
    GameObject* object;
    Collider* collider;
    // The listeners keep pointers to these, so a Side must not move once built and must outlive
    // its object's events.
    Heard own, inherited, disabled;
  };

  void Build(Side& s, Vector3 position, bool trigger) {
    s.object = world.CreateObject("Side");
    s.object->SetPosition(position);
    s.object->AddComponent<Bystander>();
    auto* sphere = s.object->AddComponent<SphereCollider>();
    sphere->isTrigger = trigger;
    s.collider = sphere;
    auto* rb = s.object->AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the overlap laid out by the test stays as it is between
    // steps.
    rb->isKinematic = true;
    rb->useGravity = false;
    s.object->AddComponent<Listener>()->log = &s.own;
    s.object->AddComponent<InheritedListener>()->log = &s.inherited;
    auto* off = s.object->AddComponent<Listener>();
    off->log = &s.disabled;
    off->SetEnabled(false);
  }
};

TEST_F(EventFixture, EveryHandlerOfBothObjectsHearsTheEnterOnce) {
  for (bool trigger : {true, false}) {
    Side a, b;
    Build(a, {0, 0, 0}, trigger);
    // b is solid in both rounds: a trigger on one side alone makes both objects hear a trigger
    // enter.
    Build(b, {0.5f, 0, 0}, false);
    physics.FixedStep();
    physics.FixedStep();  // still overlapping: nothing more
    for (Side* s : {&a, &b}) {
      Collider* other = s == &a ? b.collider : a.collider;
      const std::vector<Collider*> once{other};
      for (const Heard* h : {&s->own, &s->inherited, &s->disabled}) {
        EXPECT_EQ(h->triggers, trigger ? once : std::vector<Collider*>{}) << "trigger " << trigger;
        EXPECT_EQ(h->contacts, trigger ? std::vector<Collider*>{} : once) << "trigger " << trigger;
      }
    }
    // The objects go before the Sides their listeners point into leave scope, and before the next
    // round builds new ones in the same place.
    world.Destroy(a.object);
    world.Destroy(b.object);
    world.Step(0);
  }
}

TEST_F(EventFixture, FinalTypeLookupFindsThatTypeOnOriginalsAndClones) {
  Side s;
  Build(s, {0, 0, 0}, true);
  GameObject* clone = world.Instantiate(s.object);
  for (GameObject* o : {s.object, clone}) {
    ASSERT_NE(o->GetComponent<Listener>(), nullptr);
    EXPECT_NE(o->GetComponent<Listener>(), static_cast<Component*>(o->GetComponent<Bystander>()));
    // The disabled Listener counts too.
    EXPECT_EQ(o->GetComponents<Listener>().size(), 2u);
    EXPECT_NE(o->GetComponent<InheritedListener>(), nullptr);
    // A lookup by base class finds the derived component; Listener has the same handlers but does
    // not derive from ListenerBase, so it is no match.
    EXPECT_EQ(o->GetComponent<ListenerBase>(), o->GetComponent<InheritedListener>());
    EXPECT_EQ(o->GetComponent<Collider>(), o->GetComponent<SphereCollider>());
    EXPECT_EQ(o->GetComponent<BoxCollider>(), nullptr);
  }
  EXPECT_NE(clone->GetComponent<Listener>(), s.object->GetComponent<Listener>());
}

}  // namespace
}  // namespace cc
