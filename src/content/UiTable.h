// UiTable: a screen's layout as a table of rows. Each row is one element of the interface: its path (the
// parent's path, a slash and its own name; a path without a slash hangs from the table's root), where it sits
// in its parent, and its look (a plain rectangle, an image or a label). Building the table makes the
// elements in row order; the builder then looks them up by path to hang its components and listeners on.
//
//   const UiRow kBadge[] = {
//       UiRow::Img("Pill", UiAt({1, 1}, {-24, -424}, {400, 128}, {1, 1}), "rounded", kPanel, 64)
//           .Edge(kPanelEdge, 6),
//       UiRow::Label("Pill/Name", UiAt({0, 0.5f}, {138, -16}, {250, 64}, {0, 0.5f}), "", 50, kInk),
//   };
//   UiTable t = BuildRows(ui, root, kBadge);
//   badge->nameText = t.text("Pill/Name");
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/UiNodes.h"

namespace cc {

struct UiRow {
  enum class Kind { Node, Image, Label };

  std::string path;
  UiPlace place;
  Kind kind = Kind::Node;
  // An image's sprite ("" is a plain fill) or a label's text.
  std::string sprite;
  Color color = Color::White();
  float corner = 0;                // an image's corner radius
  std::optional<Color> edge;       // an image's outline colour (or a label's, over the kit's own)
  float edgeWidth = 0;             // an image's outline, or a label's outline when it is outlined
  std::optional<Color> detail;     // an image's second colour (gradient end, art detail)
  std::optional<float> thickness;  // a ring's
  std::optional<float> turn;       // degrees about the screen's normal
  bool touch = false;              // an image that takes touches
  bool hidden = false;             // made inactive
  float fontSize = 0;              // a label's
  TextAnchor align = TextAnchor::MiddleCenter;
  bool wrap = false;  // a label that wraps

  static UiRow Node(std::string path, const UiPlace& place) {
    UiRow r;
    r.path = std::move(path);
    r.place = place;
    return r;
  }
  static UiRow Img(std::string path, const UiPlace& place, std::string sprite, Color color,
                   float corner = 0) {
    UiRow r = Node(std::move(path), place);
    r.kind = Kind::Image;
    r.sprite = std::move(sprite);
    r.color = color;
    r.corner = corner;
    return r;
  }
  static UiRow Label(std::string path, const UiPlace& place, std::string text, float size, Color color,
                     TextAnchor align = TextAnchor::MiddleCenter, float outline = 0) {
    UiRow r = Node(std::move(path), place);
    r.kind = Kind::Label;
    r.sprite = std::move(text);
    r.color = color;
    r.fontSize = size;
    r.align = align;
    r.edgeWidth = outline;
    return r;
  }
  UiRow Edge(Color c, float width) && {
    edge = c;
    edgeWidth = width;
    return std::move(*this);
  }
  // A label's outline colour, over the kit's ink outline.
  UiRow EdgeColour(Color c) && {
    edge = c;
    return std::move(*this);
  }
  UiRow EdgeWidth(float width) && {
    edgeWidth = width;
    return std::move(*this);
  }
  UiRow Turn(float degrees) && {
    turn = degrees;
    return std::move(*this);
  }
  UiRow Detail(Color c) && {
    detail = c;
    return std::move(*this);
  }
  UiRow Thickness(float t) && {
    thickness = t;
    return std::move(*this);
  }
  UiRow Touch() && {
    touch = true;
    return std::move(*this);
  }
  UiRow Hidden() && {
    hidden = true;
    return std::move(*this);
  }
  UiRow Wrap() && {
    wrap = true;
    return std::move(*this);
  }
};

// The built elements of a table, by path.
class UiTable {
 public:
  void Add(std::string path, GameObject* o) { objects_.emplace_back(std::move(path), o); }
  // The element at `path`; a path the table does not have is a mistake in the builder, and stops the program.
  GameObject* operator[](const std::string& path) const {
    for (const auto& [p, o] : objects_)
      if (p == path) return o;
    std::fprintf(stderr, "carchain: no interface element '%s' in the layout table\n", path.c_str());
    std::abort();
  }
  Image* img(const std::string& path) const { return (*this)[path]->GetComponent<Image>(); }
  Text* text(const std::string& path) const { return (*this)[path]->GetComponent<Text>(); }
  RectTransform* rect(const std::string& path) const { return (*this)[path]->GetComponent<RectTransform>(); }

 private:
  std::vector<std::pair<std::string, GameObject*>> objects_;
};

// Makes one row's element under `parent`.
inline GameObject* BuildRow(UiNodes& ui, GameObject* parent, const UiRow& row) {
  const std::string name = row.path.substr(row.path.rfind('/') + 1);
  GameObject* o = nullptr;
  if (row.kind == UiRow::Kind::Node) {
    o = ui.Node(name, parent, row.place);
  } else if (row.kind == UiRow::Kind::Image) {
    Image* img = ui.Img(name, parent, row.place, row.sprite, row.color, row.corner);
    if (row.touch) img->raycastTarget = true;
    if (row.edge) img->outlineColor = *row.edge;
    if (row.edgeWidth != 0) img->outlineWidth = row.edgeWidth;
    if (row.detail) img->detailColor = *row.detail;
    if (row.thickness) img->thickness = *row.thickness;
    o = img->gameObject();
  } else {
    Text* t =
        ui.Label(name, parent, row.place, row.sprite, row.fontSize, row.color, row.align, row.edgeWidth);
    if (row.edge) t->outlineColor = *row.edge;
    if (row.wrap) t->wrap = true;
    o = t->gameObject();
  }
  if (row.turn) o->SetLocalRotation(Quaternion::Euler(0, 0, *row.turn));
  if (row.hidden) o->SetActive(false);
  return o;
}

// Builds the rows under `root`, in order; a row's parent is an earlier row (or an element already in `into`).
inline void BuildRows(UiNodes& ui, GameObject* root, std::span<const UiRow> rows, UiTable& into) {
  for (const UiRow& row : rows) {
    const size_t slash = row.path.rfind('/');
    GameObject* parent = slash == std::string::npos ? root : into[row.path.substr(0, slash)];
    into.Add(row.path, BuildRow(ui, parent, row));
  }
}
inline UiTable BuildRows(UiNodes& ui, GameObject* root, std::span<const UiRow> rows) {
  UiTable t;
  BuildRows(ui, root, rows, t);
  return t;
}
inline UiTable BuildRows(UiNodes& ui, GameObject* root, std::initializer_list<UiRow> rows) {
  return BuildRows(ui, root, std::span<const UiRow>(rows.begin(), rows.size()));
}

}  // namespace cc
