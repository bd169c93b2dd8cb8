/*
 * Switches a car model between its looks and works out the two colours of the cover's pulse. Start
 * stores the body's colours, and each later method paints or tweens from them, so it has to run
 * first. The start and stop calls form a pair, and both stopping and driving out go through
 * ResetTheColor, which ends the pulse.
 */
#include "cars/CarReferences.h"

#include "core/Tweens.h"
#include "fx/PresetAnimations.h"
#include "render/MaterialTweens.h"

namespace cc {

// Integer product over 255, rounded down: 255 leaves a channel as it is, and 200 with 128 gives
// 25600 / 255 = 100.
Color32 CarReferences::MultiplyColors(Color32 a, Color32 b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((static_cast<int>(x) * y) / 255); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void CarReferences::Start() {
  if (bodyMeshRenderer) {
    startColor = Color32::FromColor(bodyMeshRenderer->material.GetColor("_Color"));
    startColorShade = Color32::FromColor(bodyMeshRenderer->material.GetColor("_ColorDim"));
  }
  targetedColor = MultiplyColors(startColor, mutiplierColor);
  targetedColorShade = MultiplyColors(startColorShade, mutiplierColor);
}

void CarReferences::StartEngineNLights() {
  if (carLights) carLights->SetActive(true);
  if (carAnimation) carAnimation->Play("CarEngineStart");
  if (hightLight) hightLight->SetActive(true);
  StartColorLerpSequence();
}

// One pass takes 0.5 s, half towards the tint and half back, and repeats until ResetTheColor kills
// it through the stored handle.
void CarReferences::StartColorLerpSequence() {
  if (!coverMeshRenderer) return;
  Material* m = &coverMeshRenderer->material;
  const Object* owner = coverMeshRenderer.get();
  Sequence s = Tweens::Manager().CreateSequence();
  s.Append(Tweens::MaterialColor(m, "_Color", targetedColor.ToColor(), 0.25f, owner))
      .Join(Tweens::MaterialColor(m, "_ColorDim", targetedColorShade.ToColor(), 0.25f, owner))
      .Append(Tweens::MaterialColor(m, "_Color", startColor.ToColor(), 0.25f, owner))
      .Join(Tweens::MaterialColor(m, "_ColorDim", startColorShade.ToColor(), 0.25f, owner));
  s.SetLoops(-1, LoopType::Yoyo).SetTarget(m).SetLink(owner);
  colorLerpSequence = s;
}

void CarReferences::StopEngineNLights() {
  if (carLights) carLights->SetActive(false);
  if (carAnimation) {
    // Stopping rewinds: a car dropped from the chain mid-clip must not keep a half-played pose.
    const std::string playing = carAnimation->IsPlaying() ? carAnimation->currentClip() : std::string();
    carAnimation->Stop();
    // Sampling at time 0 restores the first frame of the interrupted clip; with nothing playing
    // the name is empty and the pose stays untouched.
    for (const AnimationClip& clip : carAnimation->clips)
      if (!playing.empty() && clip.name == playing) ClipPlayer::Sample(clip, carAnimation->gameObject(), 0);
  }
  if (hightLight) hightLight->SetActive(false);
  ResetTheColor();
}

void CarReferences::ResetTheColor() {
  // The pulse is killed before the colours are written, or its next step would paint over them.
  if (colorLerpSequence.IsActive()) colorLerpSequence.Kill();
  colorLerpSequence = Sequence{};
  if (bodyMeshRenderer) {
    bodyMeshRenderer->material.SetColor("_Color", startColor.ToColor());
    bodyMeshRenderer->material.SetColor("_ColorDim", startColorShade.ToColor());
  }
  // The cover is restored too, so a car deselected mid-pulse never keeps a tinted cover.
  if (coverMeshRenderer && coverMeshRenderer.get() != bodyMeshRenderer.get()) {
    // The cover gets the body's stored colours, as its own are never recorded.
    coverMeshRenderer->material.SetColor("_Color", startColor.ToColor());
    coverMeshRenderer->material.SetColor("_ColorDim", startColorShade.ToColor());
  }
}

// Leaves carLights alone, so lights lit by StartEngineNLights stay on for the drive out.
void CarReferences::StartWheelAnimations() {
  ResetTheColor();
  if (hightLight) hightLight->SetActive(false);
  for (auto& w : wheelAnimations)
    if (w.IsSet()) w->SetEnabled(true);
}

}  // namespace cc
