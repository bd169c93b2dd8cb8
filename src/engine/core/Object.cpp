/*
 * Gives each object a unique id and a liveness slot; destroying the object bumps the slot's
 * generation before the slot is reused, which is how a Ref learns that its record is gone.
 */
#include "core/Object.h"

namespace cc {

namespace {
uint64_t gNextInstanceId = 1;
}  // namespace

namespace detail {
thread_local CloneContext* gCloneContext = nullptr;
}

namespace detail {
namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> slots;
  return slots;
}
}  // namespace
uint32_t AcquireSlot() {
  auto& free = FreeSlots();
  if (!free.empty()) {
    uint32_t s = free.back();
    free.pop_back();
    return s;
  }
  SlotGenerations().push_back(1);
  return static_cast<uint32_t>(SlotGenerations().size() - 1);
}
void ReleaseSlot(uint32_t slot) {
  // A Ref that stored slot 3 at generation 1 now finds 2 there, even after another object takes
  // slot 3.
  ++SlotGenerations()[slot];
  FreeSlots().push_back(slot);
}
}  // namespace detail

Object::Object()
    : slot_(detail::AcquireSlot()), generation_(detail::SlotGenerations()[slot_]), id_(gNextInstanceId++) {}
Object::Object(const Object& other)
    : slot_(detail::AcquireSlot()),
      generation_(detail::SlotGenerations()[slot_]),
      id_(gNextInstanceId++),
      name_(other.name_) {}
Object::~Object() { detail::ReleaseSlot(slot_); }
}  // namespace cc
