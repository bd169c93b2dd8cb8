// ClipPlayer: plays designer-made keyframed clips by name on the properties of an object and its
// children. A clip is a set of tracks; each track names a child by path ("" for the player's own object,
// "a/b" for nested children) and a property, with keys interpolated linearly (or held, for activation).
#pragma once

#include <string>
#include <vector>

#include "core/GameObject.h"

namespace cc {

enum class ClipProperty { LocalPosition, LocalScale, LocalEuler, Active, Alpha, AnchoredPosition };

struct ClipKey {
  float time;
  Vector3 value;  // Alpha and Active use x
};

struct ClipTrack {
  std::string path;
  ClipProperty property = ClipProperty::LocalScale;
  std::vector<ClipKey> keys;
};

struct AnimationClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<ClipTrack> tracks;
};

// Writes the clip properties that belong to a layer above the core (an interface's alpha and anchored
// position). The layer that owns them registers one with the world (World::clipBindings); without one, such
// tracks are skipped.
class ClipBindings {
 public:
  virtual ~ClipBindings() = default;
  virtual void SetAlpha(GameObject& target, float alpha) const = 0;
  virtual void SetAnchoredPosition(GameObject& target, Vector2 position) const = 0;
};

class ClipPlayer : public Behaviour<ClipPlayer> {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultClip;  // played when enabled, if set

  // Starts the named clip from its beginning; an unknown name is logged and ignored.
  void Play(const std::string& clipName);
  // Stops the clip where it is.
  void Stop() { current_ = -1; }
  bool IsPlaying() const { return current_ >= 0 && (clips[current_].loop || time_ < clips[current_].length); }
  const std::string& currentClip() const;
  // Names of the clips played so far, in order (for tests and the state dump).
  const std::vector<std::string>& history() const { return history_; }

  void OnEnable() override;
  void Update() override;

  // Evaluates a clip at a time on a root object (also used by tests); alpha and anchored-position tracks go
  // through the current world's clip bindings.
  static void Sample(const AnimationClip& clip, GameObject* root, float time);

 private:
  int current_ = -1;
  float time_ = 0;
  std::vector<std::string> history_;
};

}  // namespace cc
