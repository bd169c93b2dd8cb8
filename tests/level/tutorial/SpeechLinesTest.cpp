// The speech bubble's label: sized for the whole line of the step, so typed text never moves.
#include <gtest/gtest.h>

#include "level/tutorial/SpeechLines.h"
#include "support/UiTestKit.h"

namespace cc::test {
namespace {

struct LinesFixture : UiFixture {
  Canvas* canvas = MakeCanvas("Tutorial");
  RectTransform* bubble =
      MakeRect("Bubble", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {700, 400}});
  Text* label = nullptr;
  TutorialManager* tutorial = nullptr;

  LinesFixture() {
    // The manager is only read from: it sits on an object that never runs.
    GameObject* holder = world.CreateObject("Tutorial");
    holder->SetActive(false);
    tutorial = holder->AddComponent<TutorialManager>();
    tutorial->stepTexts = {"One line", "Two\nlines", "Three\nlines\nhere", "1\n2\n3\n4\n5\n6\n7", "x"};
    RectTransform* rt = MakeRect("TutorialText", bubble, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-60, -40}});
    label = rt->gameObject()->AddComponent<Text>();
    label->fontSize = 50;
    auto* lines = rt->gameObject()->AddComponent<SpeechLines>();
    lines->tutorial = tutorial;
    lines->label = label;
    lines->bubbleHeight = 400;
    lines->textInset = {30, 20};
  }
  RectTransform* LabelRect() const { return label->gameObject()->GetComponent<RectTransform>(); }
};

TEST_F(LinesFixture, TheLabelIsAsTallAsTheStepsWholeLineCentredInTheBubble) {
  struct Case {
    int step;
    float height;  // of the label, in canvas units
  };
  const Case cases[] = {
      {0, 1 * 50 * SpeechLines::kLineHeight},
      {1, 2 * 50 * SpeechLines::kLineHeight},
      {2, 3 * 50 * SpeechLines::kLineHeight},
      {3, 400 - 2 * 20},  // too long to centre: the least inset holds
  };
  for (const Case& c : cases) {
    tutorial->currentIndex = c.step;
    Frame();
    EXPECT_NEAR(LabelRect()->size().y, c.height, 0.01f) << "step " << c.step;
    EXPECT_NEAR(LabelRect()->size().x, 700 - 2 * 30, 0.01f) << "step " << c.step;
    EXPECT_NEAR(LabelRect()->anchoredPosition().y, 0, 0.01f) << "centred, step " << c.step;
  }
}

TEST_F(LinesFixture, TheLabelKeepsItsPlaceWhileTheLineIsTyped) {
  tutorial->currentIndex = 2;
  Frame();
  const Vector2 size = LabelRect()->size();
  for (const char* typed : {"", "Thr", "Three\nli", "Three\nlines\nhere"}) {
    label->text = typed;
    Frame();
    EXPECT_EQ(LabelRect()->size(), size) << typed;
  }
}

}  // namespace
}  // namespace cc::test
