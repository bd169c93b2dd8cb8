// The cloud cover of the level scene.
#include <algorithm>
#include <string>
#include <vector>

#include "content/CloudCover.h"
#include "fx/CloudsAnimator.h"
#include "platform/Renderers.h"

namespace cc {

void CloudCover::OnEnable() {
  if (!puffsTemplate) return;
  GameObject* set = world().Instantiate(puffsTemplate.get(), gameObject());
  set->SetName("Puffs");
  set->SetLocalPosition(Vector3::Zero());
  set->SetActive(true);
  puffs = set;
}

void CloudCover::OnDisable() {
  if (puffs) Destroy(puffs.get());
  puffs.Reset();
}

namespace {
constexpr float kPuffW = 26, kPuffH = 18;
// How far a puff slides off when the clouds part: enough to leave the widest screen.
constexpr float kPartDistance = 48;
constexpr float kPartDuration = 0.45f;

struct Puff {
  Vector2 at;  // x, z
  float side;  // -1 parts to the left, +1 to the right
};

// Rows from the top of the board down, staggered, so the puffs roll in like a curtain.
std::vector<Puff> PuffLayout() {
  std::vector<Puff> out;
  const float rows[] = {31, 19, 7, -5, -17, -29};
  for (int r = 0; r < 6; ++r) {
    const bool wide = r % 2 == 1;
    const std::vector<float> xs = wide ? std::vector<float>{-27, -9, 9, 27} : std::vector<float>{-18, 0, 18};
    for (float x : xs) {
      float side = x < 0 ? -1.0f : x > 0 ? 1.0f : (r % 4 == 0 ? -1.0f : 1.0f);
      out.push_back({{x + (wide ? 0.0f : 1.5f * side), rows[r]}, side});
    }
  }
  return out;
}
}  // namespace

ClipPlayer* BuildClouds(World& world) {
  GameObject* clouds = world.CreateObject("Clouds");
  clouds->SetLocalPosition({0, 20, 0});
  auto* player = clouds->AddComponent<ClipPlayer>();

  GameObject* cover = world.CreateObject("Cover", clouds);
  auto* coverPart = cover->AddComponent<CloudCover>();
  cover->SetActive(false);

  GameObject* tmpl = world.CreateObject("PuffsTemplate", clouds);
  auto* animator = tmpl->AddComponent<CloudsAnimator>();
  animator->minScale = 0.9f;
  animator->maxScale = 1.2f;
  animator->animationDuration = 0.28f;
  animator->delayBetweenAnimations = 0.018f;

  AnimationClip in{"CloudsIn", 0.7f, false, {}};
  in.tracks.push_back(ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}}});
  AnimationClip out{"CloudsOut", 0, false, {}};

  const std::vector<Puff> layout = PuffLayout();
  for (size_t i = 0; i < layout.size(); ++i) {
    const Puff& p = layout[i];
    const std::string name = "Cloud_" + std::to_string(i);
    GameObject* c = world.CreateObject(name, tmpl);
    // Later puffs sit a little higher so they overlap the earlier ones.
    const Vector3 at{p.at.x, static_cast<float>(i) * 0.15f, p.at.y};
    c->SetLocalPosition(at);
    c->SetLocalScale(Vector3::Zero());
    auto* s = c->AddComponent<SpriteRenderer>();
    s->sprite = "cloud";
    s->size = {kPuffW, kPuffH};
    s->color = Color::White();
    s->sortingOrder = 30;
    c->SetActive(false);
    animator->gameObjectsToScale.push_back(c);

    // Parting: the outer puffs go first; each eases in (a slow first key, then the rest of the way).
    const float delay = 0.04f * static_cast<float>(i % 4);
    const Vector3 gone = at + Vector3{p.side * kPartDistance, 0, 0};
    out.tracks.push_back(ClipTrack{"Cover/Puffs/" + name,
                                   ClipProperty::LocalPosition,
                                   {{0, at},
                                    {delay, at},
                                    {delay + kPartDuration * 0.4f, Vector3::Lerp(at, gone, 0.18f)},
                                    {delay + kPartDuration, gone}}});
    out.length = std::max(out.length, delay + kPartDuration);
  }
  out.tracks.push_back(ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}, {out.length, {0, 0, 0}}}});
  tmpl->SetActive(false);
  coverPart->puffsTemplate = tmpl;
  player->clips = {in, out};
  return player;
}

}  // namespace cc
