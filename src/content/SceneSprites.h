// SceneSprites: a flat sprite of the level scene's 3D parts (car lights and faces, exit signs, clouds).
#pragma once

#include <string>

#include "core/GameObject.h"
#include "core/World.h"
#include "render/Renderers.h"

namespace cc {

inline SpriteRenderer* AddSprite(World& world, GameObject* parent, const std::string& name,
                                 const std::string& sprite, Vector3 at, Vector2 size, Color color,
                                 int order) {
  GameObject* o = world.CreateObject(name, parent);
  o->SetLocalPosition(at);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = sprite;
  s->size = size;
  s->color = color;
  s->sortingOrder = order;
  return s;
}

}  // namespace cc
