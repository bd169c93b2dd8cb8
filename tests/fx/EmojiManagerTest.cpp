/*
 * Drives the emoji component through whole showings and checks which face is active and how large
 * its holder is at chosen moments. Most tests share one rig, where a call activates a face from
 * the happy or the sad list and the holder's scale makes it visible. Stepping the rig's clock then
 * moves a timed showing through its pop, its hold up to 2 s and its half-second shrink. The last
 * test looks instead at a car placed on a board and checks the faces it carries.
 */
#include <gtest/gtest.h>

#include "fx/EmojiManager.h"
#include "support/CarTestKit.h"

namespace cc::test {
namespace {

// A holder with three happy and three sad faces beneath it, hidden, shrunk to nothing.
struct Faces : GameRig {
  GameObject* holder = world->CreateObject("Holder");
  EmojiManager* emoji = holder->AddComponent<EmojiManager>();
  Faces() {
    holder->SetLocalScale(Vector3::Zero());
    emoji->animationParent = holder;
    for (int i = 0; i < 3; ++i) {
      GameObject* h = world->CreateObject("Happy", holder);
      GameObject* s = world->CreateObject("Sad", holder);
      h->SetActive(false);
      s->SetActive(false);
      emoji->winEmojis.push_back(h);
      emoji->loseEmojis.push_back(s);
    }
  }
  // The one face shown, or null; fails if more than one is.
  GameObject* Shown(const std::vector<Ref<GameObject>>& list) const {
    // Counts over both lists but searches only the asked one, so null can also mean that the
    // active face belongs to the other list.
    GameObject* found = nullptr;
    int n = 0;
    for (auto& e : emoji->winEmojis) n += e->activeSelf();
    for (auto& e : emoji->loseEmojis) n += e->activeSelf();
    EXPECT_LE(n, 1);
    for (auto& e : list)
      if (e->activeSelf()) found = e.get();
    return found;
  }
  // The pop and the shrink are read from x alone, which stands for the whole scale.
  float Scale() const { return holder->localScale().x; }
};

TEST(EmojiManager, ABumpFaceShowsForTwoSecondsThenShrinksForHalfASecond) {
  Faces f;
  // False asks for a sad face, true for a happy one.
  f.emoji->ActivateEmoji(false);
  GameObject* face = f.Shown(f.emoji->loseEmojis);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(f.Shown(f.emoji->winEmojis), nullptr);

  float peak = 0;
  for (int i = 0; i < 30; ++i) {  // the pop: 0.25 s, OutBack
    f.Frames(1);
    peak = std::max(peak, f.Scale());
  }
  EXPECT_GT(peak, 1.02f) << "grows back with a small overshoot";
  EXPECT_NEAR(f.Scale(), 1.0f, 1e-4f);

  f.Run(0.75f);  // 1 s in: a second bump changes nothing and does not extend the showing
  f.emoji->ActivateEmoji(false);
  EXPECT_EQ(f.Shown(f.emoji->loseEmojis), face);
  // The sum is 0.99 s, which takes the clock from 1 s to 1.99 s, just short of the end of the
  // hold.
  f.Run(0.99f - 0.25f - 0.75f + 1.0f);
  EXPECT_TRUE(f.emoji->wonAnimationPlaying);
  EXPECT_NEAR(f.Scale(), 1.0f, 1e-4f);

  f.Run(0.02f);  // 2 s: the shrink starts and a new face may show from now on
  EXPECT_FALSE(f.emoji->wonAnimationPlaying);
  f.Run(0.25f);
  // About 2.26 s in, halfway through the shrink; the wide bounds do not tie the test to an easing
  // curve.
  EXPECT_GT(f.Scale(), 0.05f);
  EXPECT_LT(f.Scale(), 0.9f);
  f.Run(0.26f);
  EXPECT_EQ(f.Scale(), 0.0f);
  EXPECT_EQ(f.Shown(f.emoji->loseEmojis), face) << "the face stays active under the shrunken holder";
}

TEST(EmojiManager, ABumpDuringTheShrinkShowsAFreshFace) {
  Faces f;
  f.emoji->ActivateEmoji(false);
  f.Run(2.1f);
  f.emoji->ActivateEmoji(false);
  EXPECT_TRUE(f.emoji->wonAnimationPlaying);
  EXPECT_NE(f.Shown(f.emoji->loseEmojis), nullptr);
  // The first shrink would run until 2.5 s and the clock is now at 2.4 s, so a full-size holder
  // shows that the shrink no longer drives it.
  f.Run(0.3f);
  EXPECT_NEAR(f.Scale(), 1.0f, 1e-3f) << "the new pop wins over the old shrink";
  // This makes 1.95 s since the second call, still inside its own 2 s.
  f.Run(1.65f);  // the old showing's timed end must not cut the new one short
  EXPECT_TRUE(f.emoji->wonAnimationPlaying);
}

TEST(EmojiManager, PicksEveryFaceOfTheAskedListOverManyShowings) {
  Faces f;
  std::vector<int> seen(3, 0);
  // An even pick gives each face about 20 of the 60 showings, so asking for more than 5 leaves
  // wide room for chance.
  for (int i = 0; i < 60; ++i) {
    f.emoji->ActivateEmoji(true);
    GameObject* face = f.Shown(f.emoji->winEmojis);
    ASSERT_NE(face, nullptr);
    for (int k = 0; k < 3; ++k) seen[k] += f.emoji->winEmojis[k].get() == face;
    // Passes the 2 s mark, after which the next call may pick again.
    f.Run(2.05f);
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(seen[k], 5) << k;
}

TEST(EmojiManager, ThePanelFaceStaysAndASecondCallChangesNothing) {
  Faces f;
  f.emoji->ActivateEmojiUI(true);
  GameObject* face = f.Shown(f.emoji->winEmojis);
  ASSERT_NE(face, nullptr);
  // Longer than the 2.5 s a timed showing takes with its shrink.
  f.Run(3);
  f.emoji->ActivateEmojiUI(false);
  EXPECT_EQ(f.Shown(f.emoji->winEmojis), face);
  EXPECT_NEAR(f.Scale(), 1.0f, 1e-4f);
  EXPECT_TRUE(f.emoji->wonAnimationPlaying);
}

TEST(EmojiManager, EndingAShowingWhileIdleDoesNothing) {
  Faces f;
  // Neither hidden nor full size, so a stray shrink or pop would change it.
  f.holder->SetLocalScale({0.7f, 0.7f, 0.7f});
  f.emoji->DeactiveEmoji();
  f.Run(0.6f);
  EXPECT_FLOAT_EQ(f.Scale(), 0.7f);
  EXPECT_FALSE(f.emoji->wonAnimationPlaying);
}

TEST(EmojiManager, EveryCarModelCarriesSadFacesItsRendererCanDraw) {
  CarBoard b;
  CarMovement* car = b.PlaceCar(b.AddCell(0, 0), 3);
  b.Frames(1);
  EmojiManager* e = car->carReferences->emojiManager.get();
  ASSERT_EQ(e->loseEmojis.size(), 3u);
  ASSERT_EQ(e->winEmojis.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(e->loseEmojis[i]->GetComponent<SpriteRenderer>()->sprite, "emoji_sad_" + std::to_string(i));
    EXPECT_EQ(e->winEmojis[i]->GetComponent<SpriteRenderer>()->sprite, "emoji_happy_" + std::to_string(i));
  }
  EXPECT_EQ(e->animationParent->localScale(), Vector3::Zero()) << "hidden until a bump";
  EXPECT_GT(e->animationParent->position().y, 5.0f) << "above the car";
}

}  // namespace
}  // namespace cc::test
