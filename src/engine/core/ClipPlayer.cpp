/*
 * Play picks a clip by name and applies its first pose, then Update advances the time and samples
 * the clip again each frame. Sampling finds each track's target by path, evaluates the keys and
 * writes the value through the object's setters, or through the world's bindings for interface
 * properties. The playing clip is held as an index into clips, with -1 for none.
 */
#include "core/ClipPlayer.h"

#include <string>

#include "base/Log.h"
#include "core/World.h"

namespace cc {

namespace {
// Each track is looked up every frame it plays: split the path in place rather than through a stream.
GameObject* FindPath(GameObject* root, const std::string& path) {
  if (path.empty()) return root;
  GameObject* o = root;
  std::string part;
  // For "a/b" the first pass finds "a" and sets start to 2, the second finds "b" and sets it to 4,
  // past the end. A missing child makes o null, which ends the loop and is returned.
  for (size_t start = 0; o && start < path.size();) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    part.assign(path, start, end - start);
    o = o->Find(part);
    start = end + 1;
  }
  return o;
}

// Keys must be in ascending time order. Times outside them take the nearest end's value, and a
// track without keys gives zero.
Vector3 Evaluate(const ClipTrack& t, float time) {
  if (t.keys.empty()) return {};
  if (time <= t.keys.front().time) return t.keys.front().value;
  if (time >= t.keys.back().time) return t.keys.back().value;
  for (size_t i = 1; i < t.keys.size(); ++i) {
    const ClipKey& a = t.keys[i - 1];
    const ClipKey& b = t.keys[i];
    if (time <= b.time) {
      // Blending here would make the object switch midway between two keys, where the value
      // crosses the threshold in Sample.
      if (t.property == ClipProperty::Active) return a.value;
      float span = b.time - a.time;
      float f = span > 0 ? (time - a.time) / span : 1.0f;
      return Vector3::LerpUnclamped(a.value, b.value, f);
    }
  }
  return t.keys.back().value;
}
}  // namespace

void ClipPlayer::Sample(const AnimationClip& clip, GameObject* root, float time) {
  const ClipBindings* bindings = World::Exists() ? World::Get().clipBindings : nullptr;
  for (const ClipTrack& t : clip.tracks) {
    GameObject* o = FindPath(root, t.path);
    // A path that leads nowhere drops its own track and lets the others play.
    if (!o) continue;
    Vector3 v = Evaluate(t, time);
    switch (t.property) {
      case ClipProperty::LocalPosition:
        o->SetLocalPosition(v);
        break;
      case ClipProperty::LocalScale:
        o->SetLocalScale(v);
        break;
      case ClipProperty::LocalEuler:
        o->SetLocalEulerAngles(v);
        break;
      case ClipProperty::Active:
        o->SetActive(v.x > 0.5f);
        break;
      case ClipProperty::Alpha:
        if (bindings) bindings->SetAlpha(*o, v.x);
        break;
      case ClipProperty::AnchoredPosition:
        if (bindings) bindings->SetAnchoredPosition(*o, {v.x, v.y});
        break;
    }
  }
}

void ClipPlayer::Play(const std::string& clipName) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == clipName) {
      current_ = static_cast<int>(i);
      time_ = 0;
      history_.push_back(clipName);
      // Applied at once so that the object does not show its old pose until the next Update.
      Sample(clips[i], gameObject(), 0);
      return;
    }
  // The clip that was playing goes on, since current_ and time_ are untouched.
  Log::Write("Clip '" + clipName + "' not found on " + gameObject()->name());
}

const std::string& ClipPlayer::currentClip() const {
  // Static because the function returns a reference, which needs a string that outlives the call.
  static const std::string none;
  return current_ >= 0 ? clips[current_].name : none;
}

void ClipPlayer::OnEnable() {
  // Enabling the object again restarts the default clip from its beginning.
  if (!defaultClip.empty()) Play(defaultClip);
}

void ClipPlayer::Update() {
  if (current_ < 0) return;
  const AnimationClip& clip = clips[current_];
  // A clip of length 1 at time 0.98 with a step of 0.05 reaches 1.03 and is sampled at exactly 1;
  // this test then stops the next Update. The last pose is thus reached, and later changes to the
  // object are not overwritten.
  if (!clip.loop && time_ >= clip.length) return;
  time_ += Time().deltaTime;
  // A looping clip of length 2 at time 4.5 is sampled at 0.5. The length test keeps fmod from a
  // zero divisor, which would give NaN.
  float t = clip.loop && clip.length > 0 ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
  Sample(clip, gameObject(), t);
}

}  // namespace cc
