// Raw pointer events from any source, straight into the input path of a running game with frames between:
// any float a shell or the page could hand in (NaN, infinities, huge or negative coordinates) reaches the
// game as a point on the screen, and the frames that follow (the board's hashing, the glide, the chain)
// never meet a value they cannot take. The game runs on from input to input, so later inputs find it in the
// states earlier ones left.
//
// Input: records of 9 bytes, an action byte (its low two bits: press, move, release, frames) and two floats
// (the point; for frames, the first float's bytes give the count, at most 15).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/App.h"
#include "base/Input.h"
#include "base/Log.h"

namespace {
// Never destroyed: the game would be torn down after the statics it uses, when the fuzzer exits.
cc::App* gApp = nullptr;
constexpr float kDt = 1.0f / 60.0f;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cc::Log::SetQuiet(true);
  cc::Options options;
  options.headless = true;
  options.fresh = true;
  options.seedGiven = true;
  options.seed = 7;
  options.width = 1080;
  options.height = 2340;
  gApp = new cc::App(options);
  if (gApp->Init() >= 0) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int frames = 0;
  for (size_t at = 0; at + 9 <= size && frames < 240; at += 9) {
    float x, y;
    std::memcpy(&x, data + at + 1, 4);
    std::memcpy(&y, data + at + 5, 4);
    switch (data[at] & 3) {
      case 0:
        cc::Input::Feed({cc::PointerAction::Press, {x, y}});
        break;
      case 1:
        cc::Input::Feed({cc::PointerAction::Move, {x, y}});
        break;
      case 2:
        cc::Input::Feed({cc::PointerAction::Release, {x, y}});
        break;
      default:
        for (int n = data[at + 1] & 15; n > 0; --n, ++frames) gApp->Frame(kDt);
        break;
    }
    const cc::Vector2 p = cc::Input::rawPosition();
    if (!(p.x >= 0 && p.x <= cc::Screen::width() && p.y >= 0 && p.y <= cc::Screen::height()))
      __builtin_trap();
  }
  gApp->Frame(kDt);
  cc::Log::Clear();
  return 0;
}
