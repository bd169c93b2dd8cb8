// Layout tables: rows become elements under the parents their paths name, in the rows' order, with the
// looks the rows give; the builder finds them again by path.
#include <gtest/gtest.h>

#include "content/UiTable.h"

namespace cc::test {
namespace {

std::vector<std::string> ChildNames(GameObject* o) {
  std::vector<std::string> names;
  for (GameObject* c : o->children()) names.push_back(c->name());
  return names;
}

TEST(UiTable, RowsHangFromThePathsParentInRowOrder) {
  World world;
  UiNodes ui{world};
  GameObject* root = ui.Node("Root", nullptr, UiStretch());
  // A later row may go back to an earlier parent: it still comes after that parent's earlier children.
  UiTable t = BuildRows(
      ui, root,
      {UiRow::Node("Card", UiStretch()), UiRow::Label("Card/Title", UiStretch(), "A", 40, palette::kInk),
       UiRow::Node("Shade", UiStretch()), UiRow::Node("Card/Body", UiStretch()),
       UiRow::Node("Card/Body/Line", UiAt({0, 1}, {10, -20}, {300, 40}, {0, 0.5f}))});
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Card", "Shade"}));
  EXPECT_EQ(ChildNames(t["Card"]), (std::vector<std::string>{"Title", "Body"}));
  EXPECT_EQ(t["Card/Body/Line"]->parent(), t["Card/Body"]);
  EXPECT_EQ(t.text("Card/Title")->text, "A");
  // A second table built into the same lookup may hang from the first's elements.
  const UiRow footer[] = {UiRow::Node("Card/Footer", UiStretch())};
  BuildRows(ui, root, footer, t);
  EXPECT_EQ(ChildNames(t["Card"]), (std::vector<std::string>{"Title", "Body", "Footer"}));
  const RectTransform* line = t.rect("Card/Body/Line");
  EXPECT_EQ(line->anchoredPosition(), (Vector2{10, -20}));
  EXPECT_EQ(line->sizeDelta(), (Vector2{300, 40}));
}

TEST(UiTable, ARowsLookIsWhatTheRowSays) {
  World world;
  UiNodes ui{world};
  GameObject* root = ui.Node("Root", nullptr, UiStretch());
  const Color edge{0.1f, 0.2f, 0.3f, 1};
  UiTable t = BuildRows(
      ui, root,
      {UiRow::Img("Pill", UiStretch(), "rounded", palette::kGreen, 24).Edge(edge, 6).Touch().Hidden(),
       UiRow::Img("Face", UiStretch(), "circle", palette::kWhite).EdgeColour(edge),
       UiRow::Img("Ring", UiStretch(), "ring", palette::kGold).Thickness(14).Detail(palette::kRed).Turn(45),
       UiRow::Label("Word", UiStretch(), "GO", 50, palette::kWhite, TextAnchor::MiddleLeft, 4)
           .EdgeColour(edge),
       UiRow::Label("Plain", UiStretch(), "", 30, palette::kInk)});
  const Image* pill = t.img("Pill");
  EXPECT_EQ(pill->sprite, "rounded");
  EXPECT_EQ(pill->cornerRadius, 24);
  EXPECT_EQ(pill->outlineColor, edge);
  EXPECT_EQ(pill->outlineWidth, 6);
  EXPECT_TRUE(pill->raycastTarget);
  EXPECT_FALSE(t["Pill"]->activeSelf());
  // An edge colour alone leaves the image unoutlined until its part widens the outline.
  EXPECT_EQ(t.img("Face")->outlineColor, edge);
  EXPECT_EQ(t.img("Face")->outlineWidth, 0);
  EXPECT_FALSE(t.img("Face")->raycastTarget);
  EXPECT_EQ(t.img("Ring")->thickness, 14);
  EXPECT_EQ(t.img("Ring")->detailColor, palette::kRed);
  EXPECT_NEAR(t["Ring"]->localEulerAngles().z, 45, 1e-3f);
  const Text* word = t.text("Word");
  EXPECT_EQ(word->alignment, TextAnchor::MiddleLeft);
  EXPECT_EQ(word->outlineWidth, 4);
  EXPECT_EQ(word->outlineColor, edge);
  EXPECT_EQ(t.text("Plain")->outlineWidth, 0);
}

TEST(UiTableDeathTest, APathTheTableLacksStopsTheBuild) {
  World world;
  UiNodes ui{world};
  GameObject* root = ui.Node("Root", nullptr, UiStretch());
  UiTable t = BuildRows(ui, root, {UiRow::Node("Card", UiStretch())});
  EXPECT_DEATH((void)t["Card/Title"], "no interface element 'Card/Title'");
  // A row whose parent is not an earlier row is the same mistake.
  EXPECT_DEATH(BuildRows(ui, root, {UiRow::Node("Missing/Child", UiStretch())}), "'Missing'");
}

}  // namespace
}  // namespace cc::test
