/*
 * Looks up the world's gate and reads as closed without a world.
 */
#include "board/InputGate.h"

#include "core/World.h"

namespace cc {

InputGate& InputGate::Current() { return World::Get().services().Own<InputGate>(); }

InputGateView::operator bool() const { return World::Exists() && InputGate::Current().IsOpen(); }

}  // namespace cc
