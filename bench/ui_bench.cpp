// Interface cost per frame on a busy result screen: 400 elements (a ladder of 40 rows of 8 elements
// under a mask, a panel of buttons, a header), laid out, hit-tested with the pointer held, and turned into
// the draw list. Target: both together under 0.25 ms per frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "base/Input.h"
#include "core/World.h"
#include "ui/Ui.h"

namespace {

using namespace cc;

RectTransform* Rect(World& w, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size) {
  GameObject* o = w.CreateObject("e", parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->Set(aMin, aMax, {0.5f, 0.5f}, pos, size);
  return rt;
}

// Building the screen happens in the constructor, so a benchmark that declares one before its loop
// leaves the construction out of the timing.
struct Screen400 {
  World world;
  Screen400() {
    // The size is set before the canvas runs UpdateLayout, so the first layout already works with
    // 1080x2340.
    Screen::SetSize(1080, 2340);
    GameObject* root = world.CreateObject("canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->UpdateLayout();
    RectTransform* ladder = Rect(world, root, {0, 0}, {1, 1}, {0, 0}, {-100, -800});
    ladder->gameObject()->AddComponent<RectMask>();
    // Rows are 48 high at a pitch of 50, leaving gaps of 2; their offsets run from -1000 (r = 0)
    // to 950 (r = 39).
    for (int r = 0; r < 40; ++r) {
      RectTransform* row =
          Rect(world, ladder->gameObject(), {0, 0.5f}, {1, 0.5f}, {0, 50.0f * (r - 20)}, {0, 48});
      row->gameObject()->AddComponent<Image>()->sprite = "rounded";
      for (int k = 0; k < 7; ++k) {
        RectTransform* e =
            Rect(world, row->gameObject(), {0, 0.5f}, {0, 0.5f}, {40.0f + 120 * k, 0}, {100, 40});
        // Odd k gives a label and even k a circle, so a row holds three texts and four images
        // besides its own background.
        if (k % 2) {
          char label[16];
          std::snprintf(label, sizeof label, "#%d", 20000 + r);
          e->gameObject()->AddComponent<Text>()->text = label;
        } else {
          e->gameObject()->AddComponent<Image>()->sprite = "circle";
        }
      }
    }
    RectTransform* panel = Rect(world, root, {0.5f, 0}, {0.5f, 0}, {0, 300}, {900, 400});
    panel->gameObject()->AddComponent<Image>();
    // Centres are 20 apart and the images 100 wide, so neighbours overlap; every third one is a
    // button, 13 of the 39.
    for (int b = 0; b < 39; ++b) {
      RectTransform* e = Rect(world, panel->gameObject(), {0, 0}, {0, 0}, {60.0f + 20 * b, 100}, {100, 100});
      e->gameObject()->AddComponent<Image>();
      if (b % 3 == 0) e->gameObject()->AddComponent<Button>();
    }
    Input::Reset();
    // No release is ever fed, so the pointer stays down through all iterations.
    Input::FeedDown(540, 1900);
    Input::Sample();
  }
};

void BM_UiProcessAndDrawList(benchmark::State& state) {
  Screen400 s;
  UiDrawList list;
  for (auto _ : state) {
    UiEventSystem::Process();
    BuildUiDrawList(list);
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["items"] = static_cast<double>(list.size());
  // Input and the event system are static state: both are reset while the screen's objects still
  // exist, so the next repetition starts without a held pointer.
  Input::Reset();
  UiEventSystem::Reset();
}
BENCHMARK(BM_UiProcessAndDrawList)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
