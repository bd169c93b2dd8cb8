/*
 * Checks a car model's colours and looks: the 8-bit colour product, the colours read on the first
 * frame, the cover's pulse, the lights and the wheels. On its first active frame the model turns
 * the body's material colours into startColor and startColorShade and multiplies by mutiplierColor
 * to get the pulse's far end. StartEngineNLights then pulses the cover between the two, and
 * StopEngineNLights puts the resting look back. BareModel lets a test choose materials and tint
 * before that first frame, while ModelOnBoard takes a car from the board and records its resting
 * state.
 */
#include <gtest/gtest.h>

#include <string>

#include "fx/PresetAnimations.h"
#include "support/CarTestKit.h"

namespace cc::test {
namespace {

struct Product {
  Color32 a, b, expected;
};

// Each channel, alpha included, is a x b / 255 in whole numbers: 128 x 128 = 16384, and 16384 /
// 255 = 64.25 gives 64.
TEST(CarReferencesMultiplyColors, MultipliesEachChannelAndDropsTheRemainder) {
  const Product cases[] = {
      {{255, 128, 0, 255}, {128, 128, 128, 255}, {128, 64, 0, 255}},
      {{200, 100, 50, 255}, {255, 236, 190, 255}, {200, 92, 37, 255}},  // 92.5 and 37.25 drop to 92, 37
      {{1, 254, 17, 200}, {254, 1, 255, 254}, {0, 0, 17, 199}},         // 254/255 and 199.2 truncate
      {{37, 180, 99, 140}, {255, 255, 255, 255}, {37, 180, 99, 140}},   // white, opaque: unchanged
      {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {{37, 180, 99, 140}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // transparent black: black
      {{0, 0, 0, 0}, {210, 90, 30, 255}, {0, 0, 0, 0}},
  };
  for (const Product& p : cases) {
    Color32 got = CarReferences::MultiplyColors(p.a, p.b);
    EXPECT_EQ(got, p.expected) << int(p.a.r) << "," << int(p.a.g) << "," << int(p.a.b) << "," << int(p.a.a)
                               << " x " << int(p.b.r) << "," << int(p.b.g) << "," << int(p.b.b) << ","
                               << int(p.b.a) << " gave " << int(got.r) << "," << int(got.g) << ","
                               << int(got.b) << "," << int(got.a);
  }
}

// A bare model: the references on a root, a body and a cover under it.
struct BareModel : GameRig {
  GameObject* root = world->CreateObject("Model");
  CarReferences* refs = nullptr;
  MeshRenderer* body = nullptr;
  MeshRenderer* cover = nullptr;
  BareModel() {
    // Kept inactive while it is put together, so the first frame that reads the colours comes only
    // after the test has set them and activated the root.
    root->SetActive(false);
    refs = root->AddComponent<CarReferences>();
    body = world->CreateObject("Body", root)->AddComponent<MeshRenderer>();
    cover = world->CreateObject("Cover", root)->AddComponent<MeshRenderer>();
    refs->bodyMeshRenderer = body;
    refs->coverMeshRenderer = cover;
  }
};

struct Conversion {
  float value;
  uint8_t expected;
  // Marks the rows whose halfway position the test verifies before relying on it.
  bool tie = false;  // value * 255 lies exactly halfway between two integers
};

TEST(CarReferencesFirstFrame, ReadsTheBodysColoursClampedScaledAndRoundedHalfToEven) {
  // Each value times 255 is exact in single precision, so the halves below are true ties.
  const Conversion cases[] = {
      {0x1.fbfbfcp-2f, 126, true},  // 126.5: down to even
      {0.5f, 128, true},            // 127.5: up to even
      {0x1.414142p-7f, 2, true},    // 2.5
      {0x1.fcfcfcp-1f, 254, true},  // 253.5
      {0x1.010102p-9f, 0, true},    // 0.5
      {-0.2f, 0},                   // clamped
      {1.7f, 255},
      {1.0f, 255},
      {0.2f, 51},
  };
  for (const Conversion& k : cases) {
    if (k.tie) {
      // Done in single precision like the table's values. If a product missed the half even
      // slightly, ordinary rounding would decide and the row would say nothing about ties.
      const float scaled = k.value * 255.0f;
      ASSERT_EQ(scaled - std::floor(scaled), 0.5f) << k.value;
    }
    BareModel m;
    // The value goes into red of one colour and alpha of the other, with fixed 0s and 1s around
    // it, so swapped channels or swapped colours would show.
    m.body->material.SetColor("_Color", {k.value, 1, 0, 1});
    m.body->material.SetColor("_ColorDim", {0, 0, 1, k.value});
    m.refs->mutiplierColor = {128, 255, 255, 255};
    m.root->SetActive(true);
    m.Frames(1);
    EXPECT_EQ(m.refs->startColor, (Color32{k.expected, 255, 0, 255})) << k.value;
    EXPECT_EQ(m.refs->startColorShade, (Color32{0, 0, 255, k.expected})) << k.value;
    // The product starts from the rounded 8-bit value, not from the material's float: 126 x 128 /
    // 255 = 63.2, so 63.
    EXPECT_EQ(m.refs->targetedColor, (Color32{static_cast<uint8_t>(k.expected * 128 / 255), 255, 0, 255}))
        << k.value;
    // Written back as the 8-bit value over 255.
    m.refs->ResetTheColor();
    // The material does not get its first float back: 126.5 / 255 returns as 126 / 255, and -0.2
    // returns as 0.
    EXPECT_EQ(m.body->material.GetColor("_Color").r, k.expected / 255.0f) << k.value;
  }
}

// The level scene's own car, for the looks.
struct ModelOnBoard : CarBoard {
  CarMovement* car = PlaceCar(AddCell(0, 0), 1);
  CarReferences* refs = nullptr;
  Color rest, restShade, peak;
  Vector3 bodyScale;
  ModelOnBoard() {
    // Must run before the colours are copied, because the model fills them in on its first frame.
    Frames(1);
    refs = car->carReferences.get();
    rest = refs->startColor.ToColor();
    restShade = refs->startColorShade.ToColor();
    peak = refs->targetedColor.ToColor();
    bodyScale = refs->bodyMeshRenderer->gameObject()->localScale();
  }
  Color Cover() const { return refs->coverMeshRenderer->material.GetColor("_Color"); }
  Color CoverShade() const { return refs->coverMeshRenderer->material.GetColor("_ColorDim"); }
  // An empty list counts as not turning, so a model without wheels cannot pass as driving. The
  // rest test therefore checks separately that there are wheels.
  bool WheelsTurning() const {
    for (auto& w : refs->wheelAnimations)
      if (!w->enabled()) return false;
    return !refs->wheelAnimations.empty();
  }
};

void ExpectColorNear(Color a, Color b, float tol = 0.01f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
  EXPECT_NEAR(a.a, b.a, tol);
}

TEST(CarLooks, ATemplateCarStartsAtRest) {
  ModelOnBoard m;
  EXPECT_FALSE(m.refs->carLights->activeSelf());
  EXPECT_FALSE(m.refs->hightLight->activeSelf());
  EXPECT_FALSE(m.WheelsTurning());
  ASSERT_FALSE(m.refs->wheelAnimations.empty());
  EXPECT_EQ(m.Cover(), m.rest);
  ASSERT_NE(m.rest, m.peak) << "the template's tint must make the pulse visible";
}

TEST(CarLooks, InTheChainTheCoverPulsesToTheTintAndBackEveryHalfSecondThenBackwards) {
  ModelOnBoard m;
  m.refs->StartEngineNLights();
  EXPECT_TRUE(m.refs->carLights->activeSelf());
  EXPECT_TRUE(m.refs->hightLight->activeSelf());
  EXPECT_EQ(m.refs->carAnimation->currentClip(), "CarEngineStart");
  m.Run(0.25f);
  ExpectColorNear(m.Cover(), m.peak);
  ExpectColorNear(m.CoverShade(), m.refs->targetedColorShade.ToColor());
  m.Run(0.25f);
  ExpectColorNear(m.Cover(), m.rest);
  ExpectColorNear(m.CoverShade(), m.restShade);
  // Played backwards: 0.125 s into the second loop is the forward timeline at 0.375 s, halfway through
  // the step back to rest (OutQuad: three quarters of the way there).
  m.Run(0.125f);
  // This tells a reversed loop from a restarted one: a restart would be three quarters of the way
  // to the tint here, not to rest.
  ExpectColorNear(m.Cover(), Color::LerpUnclamped(m.peak, m.rest, 0.75f), 0.004f);
  m.Run(0.125f);
  ExpectColorNear(m.Cover(), m.peak);
  // The clock goes from 0.75 s to 2 s, the end of the fourth loop, where the cover is at rest
  // again. The check 0.125 s later shows that a fifth loop follows.
  m.Run(1.25f);  // 2 s in: still going
  ExpectColorNear(m.Cover(), m.rest);
  m.Run(0.125f);
  EXPECT_GT(std::fabs(m.Cover().b - m.rest.b), 0.02f);
  EXPECT_EQ(m.refs->bodyMeshRenderer->material.GetColor("_Color"), m.rest) << "only the cover pulses";
}

TEST(CarLooks, LeavingTheChainMidPulseRestoresLightsClipAndCover) {
  ModelOnBoard m;
  m.refs->StartEngineNLights();
  m.Run(0.1f);  // mid pulse and mid engine clip
  // Both the clip and the pulse must have changed something by now, or restoring them would prove
  // nothing.
  ASSERT_NE(m.refs->bodyMeshRenderer->gameObject()->localScale(), m.bodyScale);
  ASSERT_NE(m.Cover(), m.rest);
  m.refs->StopEngineNLights();
  EXPECT_FALSE(m.refs->carLights->activeSelf());
  EXPECT_FALSE(m.refs->hightLight->activeSelf());
  EXPECT_FALSE(m.refs->carAnimation->IsPlaying());
  EXPECT_EQ(m.refs->bodyMeshRenderer->gameObject()->localScale(), m.bodyScale);
  EXPECT_EQ(m.Cover(), m.rest);
  EXPECT_EQ(m.CoverShade(), m.restShade);
  // A pulse left running would be 0.7 s in, well away from rest, so it could not slip past the
  // check below.
  m.Run(0.6f);
  EXPECT_EQ(m.Cover(), m.rest) << "no pulse runs on after deselection";
}

TEST(CarLooks, RepeatedSelectionRunsOneFreshPulseAtATime) {
  ModelOnBoard m;
  for (int i = 0; i < 4; ++i) {
    m.refs->StartEngineNLights();
    // The four selections last 0.05, 0.15, 0.25 and 0.35 s, so they are cut off on the way up, at
    // the peak and on the way back.
    m.Run(0.05f + 0.1f * static_cast<float>(i));
    m.refs->StopEngineNLights();
  }
  m.Run(0.6f);
  EXPECT_EQ(m.Cover(), m.rest);
  m.refs->StartEngineNLights();
  m.Run(0.25f);
  ExpectColorNear(m.Cover(), m.peak);  // a fresh pulse, from rest
}

TEST(CarLooks, DrivingOutShowsLightsAndTurningWheelsButNeverAPulse) {
  ModelOnBoard m;
  GameObject* wheel = m.refs->wheelAnimations[0]->gameObject();
  const Quaternion still = wheel->localRotation();
  float largestChange = 0;
  for (int leg = 0; leg < 3; ++leg) {
    // StartEngineNLights alone would light hightLight and begin a pulse. StartWheelAnimations
    // follows before any frame runs and ends both, so the cover never shows a trace of it, on any
    // of the three legs.
    m.refs->StartEngineNLights();
    m.refs->StartWheelAnimations();
    for (int f = 0; f < 20; ++f) {
      m.Frames(1);
      largestChange = std::max(largestChange, std::fabs(m.Cover().b - m.rest.b));
    }
  }
  EXPECT_EQ(largestChange, 0.0f);
  EXPECT_TRUE(m.refs->carLights->activeSelf());
  EXPECT_FALSE(m.refs->hightLight->activeSelf());
  EXPECT_TRUE(m.WheelsTurning());
  const Quaternion a = wheel->localRotation();
  m.Run(0.1f);
  // A dot product below 0.9999 means the wheel has turned by more than about 1.6 degrees.
  EXPECT_LT(std::fabs(Quaternion::Dot(a, wheel->localRotation())), 0.9999f);
  EXPECT_LT(std::fabs(Quaternion::Dot(still, a)), 0.9999f);
}

TEST(CarLooks, AWhiteTintLightsTheCarWithoutAVisiblePulse) {
  BareModel m;
  const Color paint = Color32{204, 76, 51}.ToColor();  // paint as the models carry it: 8-bit values
  m.body->material.SetColor("_Color", paint);
  m.body->material.SetColor("_ColorDim", Color32{128, 51, 25}.ToColor());
  // The cover gets the body's paint because the pulse writes colours read from the body; any other
  // paint would jump when it starts.
  m.cover->material.SetColor("_Color", paint);
  m.refs->mutiplierColor = {255, 255, 255, 255};
  m.root->SetActive(true);
  m.Frames(1);
  m.refs->StartEngineNLights();
  // The pulse does run, but between equal colours: 204 x 255 / 255 is 204 again. Without this
  // check a model that never pulsed would pass too.
  EXPECT_TRUE(m.refs->colorLerpSequence.IsActive());
  for (int f = 0; f < 90; ++f) {
    m.Frames(1);
    ExpectColorNear(m.cover->material.GetColor("_Color"), paint, 1e-6f);
  }
}

}  // namespace
}  // namespace cc::test
