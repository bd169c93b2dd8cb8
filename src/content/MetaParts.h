// MetaParts: what the match screens (MetaScene.cpp: the opponent search and the badge; RankScene.cpp: the
// ranking on the result panel) share: their colours beside the palette, the faces' sprite names, and the
// pop-in clips.
#pragma once

#include <string>
#include <vector>

#include "base/Ease.h"
#include "content/UiNodes.h"
#include "core/ClipPlayer.h"
#include "meta/PlayerFaces.h"

namespace cc::match {

using namespace palette;

inline const Color kMuted = Color32{96, 104, 136}.ToColor();  // 5.5:1 on the panels (scripts/contrast.py)
inline const Color kRowEdge = Color32{214, 224, 244}.ToColor();
inline const Color kWell = Color32{236, 241, 251}.ToColor();
inline const Color kGoldDark = Color32{214, 140, 30}.ToColor();
inline const Color kOrange = Color32{255, 178, 52}.ToColor();
inline const Color kOrangeDark = Color32{240, 124, 36}.ToColor();
inline const Color kPurple = Color32{176, 112, 255}.ToColor();
inline const Color kPurpleDark = Color32{118, 70, 222}.ToColor();

inline constexpr int kOpponentFaces = 14;  // avatar_0 .. avatar_13
inline constexpr int kPlayerFaceFirst = 14;
inline constexpr int kPlayerFaces = PlayerFaces::kCount;

inline std::string Avatar(int variant) { return "avatar_" + std::to_string(variant); }
inline std::string Flag(int variant) { return "flag_" + std::to_string(variant); }

// Keys that follow an easing curve from `from` at t0 to `to` at t1.
inline std::vector<ClipKey> Eased(Vector3 from, Vector3 to, float t0, float t1, Ease ease, int steps = 10) {
  std::vector<ClipKey> keys;
  for (int i = 0; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    const float e = Evaluate(ease, f, 1.0f);
    keys.push_back({t0 + (t1 - t0) * f, from + (to - from) * e});
  }
  return keys;
}
inline void Hold(std::vector<ClipKey>& keys, float t0, Vector3 value) {
  keys.insert(keys.begin(), ClipKey{t0, value});
}

// Grows from nothing with a little overshoot, after a delay.
inline AnimationClip PopClip(const std::string& name, float delay, float seconds = 0.35f) {
  AnimationClip clip{name, delay + seconds, false, {}};
  std::vector<ClipKey> keys = Eased(Vector3{0, 0, 1}, Vector3::One(), delay, delay + seconds, Ease::OutBack);
  Hold(keys, 0, {0, 0, 1});
  clip.tracks.push_back(ClipTrack{"", ClipProperty::LocalScale, keys});
  return clip;
}

inline ClipPlayer* AddPop(GameObject* o, float delay = 0, float seconds = 0.35f) {
  auto* player = o->AddComponent<ClipPlayer>();
  player->clips = {PopClip("Pop", delay, seconds)};
  player->defaultClip = "Pop";
  return player;
}

// A gentle wobble that loops: the gift box waiting to be opened.
inline AnimationClip WobbleClip() {
  AnimationClip clip{"Wobble", 0.8f, true, {}};
  clip.tracks.push_back(ClipTrack{"",
                                  ClipProperty::LocalEuler,
                                  {{0, {0, 0, 0}},
                                   {0.1f, {0, 0, 9}},
                                   {0.2f, {0, 0, -9}},
                                   {0.3f, {0, 0, 7}},
                                   {0.4f, {0, 0, -5}},
                                   {0.5f, {0, 0, 0}},
                                   {0.8f, {0, 0, 0}}}});
  clip.tracks.push_back(ClipTrack{"",
                                  ClipProperty::LocalScale,
                                  {{0, {1, 1, 1}},
                                   {0.2f, {1.08f, 0.94f, 1}},
                                   {0.45f, {0.96f, 1.05f, 1}},
                                   {0.6f, {1, 1, 1}},
                                   {0.8f, {1, 1, 1}}}});
  return clip;
}

// The image on `o` shows the face the player chose in the collection.
inline void ShowChosenFace(GameObject* o) {
  if (auto* img = o->GetComponent<Image>()) o->AddComponent<ChosenFaceImage>()->image = img;
}

}  // namespace cc::match
