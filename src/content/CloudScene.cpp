// The cloud cover of the level scene.
#include "content/CloudScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/InputHandler.h"
#include "content/CloudCover.h"
#include "fx/CloudsAnimator.h"
#include "render/Renderers.h"

namespace cc {

void CloudCover::OnEnable() {
  if (!puffsTemplate) return;
  GameObject* set = world().Instantiate(puffsTemplate.get(), gameObject());
  set->SetName("Puffs");
  set->SetLocalPosition(Vector3::Zero());
  set->SetActive(true);
  puffs = set;
  if (noticeText && InputHandler::instance) noticeText->text = InputHandler::instance->dealNotice;
  if (notice) notice->SetActive(true);
}

void CloudCover::LateUpdate() {
  if (!notice || !notice->activeSelf() || !gameObject()->parent()) return;
  if (auto* clouds = gameObject()->parent()->GetComponent<ClipPlayer>();
      clouds && clouds->currentClip() == "CloudsOut")
    notice->SetActive(false);
}

void CloudCover::OnDisable() {
  if (puffs) Destroy(puffs.get());
  puffs.Reset();
  if (notice) notice->SetActive(false);
}

namespace {
constexpr float kPuffW = 26, kPuffH = 18;
constexpr float kCloudHeight = 14;
// How far a puff slides off when the clouds part: enough to leave the widest screen.
constexpr float kPartDistance = 48;
constexpr float kPartDuration = 0.45f;
constexpr float kFadeInSeconds = 0.55f;  // when the haze of the sweeping clip has swelled

struct Puff {
  Vector2 at;  // x, z
  float side;  // -1 parts to the left, +1 to the right
};

// Rows from the top of the board down, staggered, so the puffs roll in like a curtain and leave no gaps.
std::vector<Puff> PuffLayout() {
  std::vector<Puff> out;
  for (int r = 0; r < 7; ++r) {
    const float z = 33 - 11 * static_cast<float>(r);
    const bool wide = r % 2 == 1;
    const std::vector<float> xs =
        wide ? std::vector<float>{-29, -14.5f, 0, 14.5f, 29} : std::vector<float>{-22, -7.3f, 7.3f, 22};
    for (float x : xs) {
      // A fixed, uneven nudge per puff so the rows do not read as a grid.
      const int k = static_cast<int>(out.size());
      const Vector2 nudge{static_cast<float>((k * 7) % 5) - 2.0f, static_cast<float>((k * 3) % 4) - 1.5f};
      out.push_back({Vector2{x, z} + nudge, x < 0 ? -1.0f : x > 0 ? 1.0f : (r % 4 == 1 ? -1.0f : 1.0f)});
    }
  }
  return out;
}
}  // namespace

ClipPlayer* BuildClouds(World& world) {
  GameObject* clouds = world.CreateObject("Clouds");
  // Above the cars and their emoji; set back along z by what the camera's tilt lifts them on screen, so
  // they sit over the board.
  clouds->SetLocalPosition({0, kCloudHeight, -kCloudHeight / std::tan(kCameraTilt * kDeg2Rad)});
  auto* player = clouds->AddComponent<ClipPlayer>();

  GameObject* cover = world.CreateObject("Cover", clouds);
  auto* coverPart = cover->AddComponent<CloudCover>();
  cover->SetActive(false);

  GameObject* tmpl = world.CreateObject("PuffsTemplate", clouds);
  auto* animator = tmpl->AddComponent<CloudsAnimator>();
  animator->minScale = 0.9f;
  animator->maxScale = 1.2f;
  animator->animationDuration = 0.28f;
  animator->delayBetweenAnimations = 0.008f;  // one puff a frame

  // The cover is shown first in both clips: showing it makes the set of puffs the other tracks address.
  AnimationClip in{"CloudsIn", 0.7f, false, {}};
  in.tracks.push_back(ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}}});
  AnimationClip out{"CloudsOut", 0, false, {}};
  // Reduced motion's pair, of the same lengths: the puffs fade in where they stand and fade away.
  AnimationClip fadeIn{"CloudsFadeIn", in.length, false, in.tracks};
  AnimationClip fadeOut{"CloudsFadeOut", 0, false, {}};

  // A haze under the puffs fills what their round edges leave open; it swells once most puffs are in
  // and goes first when they part.
  GameObject* haze = world.CreateObject("Haze", tmpl);
  haze->SetLocalPosition({0, -0.5f, 0});
  auto* hazeSprite = haze->AddComponent<SpriteRenderer>();
  hazeSprite->sprite = "tile";
  hazeSprite->size = {62, 70};
  hazeSprite->cornerRadius = 0.3f;
  hazeSprite->color = Color32{250, 252, 255}.ToColor();
  hazeSprite->sortingOrder = 29;
  constexpr float kHazeFull = 0.55f;
  in.tracks.push_back(ClipTrack{
      "Cover/Puffs/Haze", ClipProperty::LocalScale, {{0, {}}, {0.3f, {}}, {kHazeFull, Vector3::One()}}});
  out.tracks.push_back(
      ClipTrack{"Cover/Puffs/Haze", ClipProperty::LocalScale, {{0, Vector3::One()}, {0.12f, {}}}});
  fadeIn.tracks.push_back(ClipTrack{"Cover/Puffs/Haze", ClipProperty::LocalScale, {{0, Vector3::One()}}});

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
    s->detailColor = Color32{196, 212, 236}.ToColor();  // a soft blue-grey underside
    s->sortingOrder = 30;
    c->SetActive(false);
    animator->gameObjectsToScale.push_back(c);

    // Parting from the middle outwards; each puff eases in (a slow first key, then the rest of the way).
    const float delay = 0.12f * std::min(1.0f, std::fabs(p.at.x) / 29.0f);
    const Vector3 gone = at + Vector3{p.side * kPartDistance, 0, 0};
    out.tracks.push_back(ClipTrack{"Cover/Puffs/" + name,
                                   ClipProperty::LocalPosition,
                                   {{0, at},
                                    {delay, at},
                                    {delay + kPartDuration * 0.4f, Vector3::Lerp(at, gone, 0.18f)},
                                    {delay + kPartDuration, gone}}});
    out.length = std::max(out.length, delay + kPartDuration);
    fadeIn.tracks.push_back(
        ClipTrack{"Cover/Puffs/" + name, ClipProperty::Alpha, {{0, {0, 0, 0}}, {kFadeInSeconds, {1, 0, 0}}}});
  }
  fadeIn.tracks.push_back(
      ClipTrack{"Cover/Puffs/Haze", ClipProperty::Alpha, {{0, {0, 0, 0}}, {kFadeInSeconds, {1, 0, 0}}}});
  fadeOut.length = out.length;
  for (size_t i = 0; i <= layout.size(); ++i) {
    const std::string path =
        "Cover/Puffs/" + (i < layout.size() ? "Cloud_" + std::to_string(i) : std::string("Haze"));
    fadeOut.tracks.push_back(ClipTrack{path, ClipProperty::Alpha, {{0, {1, 0, 0}}, {out.length, {0, 0, 0}}}});
  }
  out.tracks.push_back(ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}, {out.length, {0, 0, 0}}}});
  tmpl->SetActive(false);
  coverPart->puffsTemplate = tmpl;
  coverPart->formSeconds =
      std::max(kHazeFull, static_cast<float>(layout.size() - 1) * animator->delayBetweenAnimations +
                              animator->animationDuration);
  fadeOut.tracks.push_back(
      ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}, {fadeOut.length, {0, 0, 0}}}});
  player->clips = {in, out, fadeIn, fadeOut};
  return player;
}

}  // namespace cc
