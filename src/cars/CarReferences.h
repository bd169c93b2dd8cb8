// CarReferences: the visible parts of a car model and its three looks: at rest, in the chain (lights,
// engine clip, highlight, a colour pulse on the cover) and driving out (lights and turning wheels).
#pragma once

#include <vector>

#include "core/ClipPlayer.h"
#include "core/GameObject.h"
#include "core/Tween.h"
#include "render/Renderers.h"

namespace cc {

class PresetAnimations;
class EmojiManager;

class CarReferences : public Behaviour<CarReferences> {
 public:
  Ref<GameObject> carLights;
  Ref<ClipPlayer> carAnimation;
  std::vector<Ref<PresetAnimations>> wheelAnimations;
  Ref<GameObject> hightLight;
  Ref<EmojiManager> emojiManager;
  Ref<MeshRenderer> bodyMeshRenderer;
  Ref<MeshRenderer> coverMeshRenderer;
  Color32 startColor;
  Color32 startColorShade;
  Color32 targetedColor;
  Color32 targetedColorShade;
  Color32 mutiplierColor{255, 255, 255, 255};
  Sequence colorLerpSequence;

  void Start() override;
  void StartEngineNLights();
  void StopEngineNLights();
  void StartWheelAnimations();
  void StartColorLerpSequence();
  void ResetTheColor();
  static Color32 MultiplyColors(Color32 color1, Color32 color2);
};

}  // namespace cc
