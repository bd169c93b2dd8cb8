/*
 * Finds a material's colours by linear search through name and colour pairs; SetColor overwrites a
 * match in place, so a name is held once, and unset names read as white.
 */
#include "render/Renderers.h"

namespace cc {

Color Material::GetColor(const std::string& property) const {
  for (auto& [name, c] : props_)
    if (name == property) return c;
  return Color::White();
}

void Material::SetColor(const std::string& property, Color c) {
  for (auto& [name, value] : props_)
    if (name == property) {
      value = c;
      return;
    }
  props_.emplace_back(property, c);
}

bool Material::HasProperty(const std::string& property) const {
  for (auto& [name, c] : props_)
    if (name == property) return true;
  return false;
}

}  // namespace cc
