// Sprites in the world: an image drawn centred on its object, in world units, with colour and
// drawing order. Larger sortingOrder draws later (on top); ties keep creation order.
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "platform/Types.h"

namespace eng {

// An image (a texture, or a part of one) as loaded by Resources::loadSprite.
struct SpriteAsset {
  plat::TextureId texture = 0;
  int pixelWidth = 0, pixelHeight = 0;
  std::string path;
  bool valid() const { return texture != 0; }
  bool operator==(const SpriteAsset& o) const { return texture == o.texture; }
};

class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  SpriteAsset sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  Vec2 size{1, 1};  // world units at scale 1
  bool flipX = false;
};

}  // namespace eng
