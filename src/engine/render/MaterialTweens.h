// Tweens of a material's named colour properties ("_Color", "_EmisColor", ...). The tween targets the
// material, so Tweens::Kill(material) stops it.
#pragma once

#include <string>

#include "core/Tweens.h"
#include "render/Renderers.h"

namespace cc::Tweens {

// A named colour property of a material; `owner` ties the tween to the renderer's life.
Tween MaterialColor(Material* material, const std::string& property, Color target, float duration,
                    const Object* owner);

}  // namespace cc::Tweens
