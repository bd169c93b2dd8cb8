#include "fx/FPSDisplay.h"

#include <cmath>

#include "core/World.h"

namespace cc {

bool FPSDisplay::shown = false;

std::string FPSDisplay::Format(float frameTime) {
  // No frame time yet (or a frozen clock) has no rate to show.
  if (!(frameTime > 1e-6f)) return "(0 fps)";
  const double fps = 1.0 / static_cast<double>(frameTime);
  // Built by appending: GCC 12 warns falsely about "(" + std::string at -O3.
  std::string text = "(";
  text += std::to_string(static_cast<long long>(std::round(fps)));
  text += " fps)";
  return text;
}

std::string FPSDisplay::Tick(float frameSeconds) {
  deltaTime += (frameSeconds - deltaTime) * 0.1f;
  return Format(deltaTime);
}

void FPSDisplay::Update() {
  // The read-out measures the frames themselves, so it takes the unscaled frame time.
  std::string line = Tick(Time().unscaledDeltaTime);
  if (text) text->text = line;
}

}  // namespace cc
