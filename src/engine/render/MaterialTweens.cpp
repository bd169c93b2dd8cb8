/*
 * Builds a colour tween whose closures hold a bare Material pointer and their own copy of the
 * property name, linked to an owner only if one is given.
 */
#include "render/MaterialTweens.h"

namespace cc::Tweens {

Tween MaterialColor(Material* material, const std::string& property, Color target, float duration,
                    const Object* owner) {
  Tween t =
      Manager()
          .To<Color>([material, property] { return material->GetColor(property); },
                     [material, property](Color c) { material->SetColor(property, c); }, target, duration)
          .SetTarget(material);
  if (owner) t.SetLink(owner);
  return t;
}

}  // namespace cc::Tweens
