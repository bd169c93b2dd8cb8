// The cloud cover of the level scene.
#include "content/CloudScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/InputHandler.h"
#include "content/CloudCover.h"
#include "content/SceneSprites.h"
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

// The four clips of the clouds, filled in as the puffs are made. The cover is shown first in both entries:
// showing it makes the set of puffs the other tracks address. Reduced motion's pair, of the same lengths,
// fades the puffs in where they stand and fades them away.
struct CloudClips {
  AnimationClip in{"CloudsIn", 0.7f, false, {ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}}}}};
  AnimationClip out{"CloudsOut", 0, false, {}};
  AnimationClip fadeIn{"CloudsFadeIn", in.length, false, in.tracks};
  AnimationClip fadeOut{"CloudsFadeOut", 0, false, {}};
};
constexpr float kHazeFull = 0.55f;

// A haze under the puffs fills what their round edges leave open; it swells once most puffs are in and goes
// first when they part.
void BuildHaze(World& world, GameObject* tmpl, CloudClips& c) {
  AddSprite(world, tmpl, "Haze", "tile", {0, -0.5f, 0}, {62, 70}, Color32{250, 252, 255}.ToColor(), 29)
      ->cornerRadius = 0.3f;
  c.in.tracks.push_back(ClipTrack{
      "Cover/Puffs/Haze", ClipProperty::LocalScale, {{0, {}}, {0.3f, {}}, {kHazeFull, Vector3::One()}}});
  c.out.tracks.push_back(
      ClipTrack{"Cover/Puffs/Haze", ClipProperty::LocalScale, {{0, Vector3::One()}, {0.12f, {}}}});
  c.fadeIn.tracks.push_back(ClipTrack{"Cover/Puffs/Haze", ClipProperty::LocalScale, {{0, Vector3::One()}}});
}

// Puff i, and its tracks: parting from the middle outwards, each puff eases out (a slow first key, then the
// rest of the way); later puffs sit a little higher so they overlap the earlier ones.
GameObject* BuildPuff(World& world, GameObject* tmpl, size_t i, const Puff& p, CloudClips& c) {
  const std::string name = "Cloud_" + std::to_string(i);
  const Vector3 at{p.at.x, static_cast<float>(i) * 0.15f, p.at.y};
  auto* s = AddSprite(world, tmpl, name, "cloud", at, {kPuffW, kPuffH}, Color::White(), 30);
  s->detailColor = Color32{196, 212, 236}.ToColor();  // a soft blue-grey underside
  GameObject* o = s->gameObject();
  o->SetLocalScale(Vector3::Zero());
  o->SetActive(false);
  const float delay = 0.12f * std::min(1.0f, std::fabs(p.at.x) / 29.0f);
  const Vector3 gone = at + Vector3{p.side * kPartDistance, 0, 0};
  c.out.tracks.push_back(ClipTrack{"Cover/Puffs/" + name,
                                   ClipProperty::LocalPosition,
                                   {{0, at},
                                    {delay, at},
                                    {delay + kPartDuration * 0.4f, Vector3::Lerp(at, gone, 0.18f)},
                                    {delay + kPartDuration, gone}}});
  c.out.length = std::max(c.out.length, delay + kPartDuration);
  c.fadeIn.tracks.push_back(
      ClipTrack{"Cover/Puffs/" + name, ClipProperty::Alpha, {{0, {0, 0, 0}}, {kFadeInSeconds, {1, 0, 0}}}});
  return o;
}

// The tracks that close the clips once every puff is in them.
void FinishClips(CloudClips& c, size_t puffs) {
  c.fadeIn.tracks.push_back(
      ClipTrack{"Cover/Puffs/Haze", ClipProperty::Alpha, {{0, {0, 0, 0}}, {kFadeInSeconds, {1, 0, 0}}}});
  c.fadeOut.length = c.out.length;
  for (size_t i = 0; i <= puffs; ++i) {
    const std::string path =
        "Cover/Puffs/" + (i < puffs ? "Cloud_" + std::to_string(i) : std::string("Haze"));
    c.fadeOut.tracks.push_back(
        ClipTrack{path, ClipProperty::Alpha, {{0, {1, 0, 0}}, {c.out.length, {0, 0, 0}}}});
  }
  c.out.tracks.push_back(
      ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}, {c.out.length, {0, 0, 0}}}});
  c.fadeOut.tracks.push_back(
      ClipTrack{"Cover", ClipProperty::Active, {{0, {1, 0, 0}}, {c.fadeOut.length, {0, 0, 0}}}});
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

  CloudClips clips;
  BuildHaze(world, tmpl, clips);
  const std::vector<Puff> layout = PuffLayout();
  for (size_t i = 0; i < layout.size(); ++i)
    animator->gameObjectsToScale.push_back(BuildPuff(world, tmpl, i, layout[i], clips));
  FinishClips(clips, layout.size());
  tmpl->SetActive(false);
  coverPart->puffsTemplate = tmpl;
  coverPart->formSeconds =
      std::max(kHazeFull, static_cast<float>(layout.size() - 1) * animator->delayBetweenAnimations +
                              animator->animationDuration);
  player->clips = {clips.in, clips.out, clips.fadeIn, clips.fadeOut};
  return player;
}

}  // namespace cc
