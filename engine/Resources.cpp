// Shipped content by resource path, cached for the life of the world: the textures and clips
// belong to the world's renderer and audio device.
#include "engine/Resources.h"

#include "engine/WorldState.h"

namespace eng {

std::optional<std::string> Resources::loadText(const std::string& path) {
  if (!World::exists()) return std::nullopt;
  auto* r = World::current().platform().resources;
  // A null result covers three cases alike: no world, no resource reader, or no such text.
  return r ? r->readText(path) : std::nullopt;
}

SpriteAsset Resources::loadSprite(const std::string& path) {
  if (!World::exists()) return {};
  auto& s = World::current().state();
  // A hit returns whatever the first call stored, even an empty sprite, so a path that failed is
  // not tried again while its entry stays.
  if (auto it = s.spriteCache.find(path); it != s.spriteCache.end()) return it->second;
  SpriteAsset sprite;
  sprite.path = path;
  auto* res = s.platform.resources;
  auto* ren = s.platform.renderer;
  if (res && ren) {
    if (auto file = res->filePath(path, {".png"})) {
      sprite.texture = ren->loadTexture(*file);
      // When the size cannot be read the texture stays usable but both sizes become 0. Canvas
      // drawing tests for sizes above 0 before it divides by them to keep an image's aspect.
      if (sprite.texture && !ren->textureSize(sprite.texture, sprite.pixelWidth, sprite.pixelHeight))
        sprite.pixelWidth = sprite.pixelHeight = 0;
    }
  }
  s.spriteCache[path] = sprite;
  return sprite;
}

plat::ClipId Resources::loadClip(const std::string& path) {
  if (!World::exists()) return 0;
  auto& s = World::current().state();
  // The test is on the entry, not on the clip, because 0 is cached too and marks a sound that
  // could not be loaded.
  if (auto it = s.clipCache.find(path); it != s.clipCache.end()) return it->second;
  plat::ClipId clip = 0;
  auto* res = s.platform.resources;
  if (res && s.platform.audio)
    if (auto file = res->filePath(path, {".wav"})) clip = s.platform.audio->loadClip(*file);
  s.clipCache[path] = clip;
  return clip;
}

std::string Resources::dataPath() {
  auto* d = World::exists() ? World::current().platform().data : nullptr;
  return d ? d->path() : std::string();
}

std::optional<std::string> Resources::readDataFile(const std::string& name) {
  auto* d = World::exists() ? World::current().platform().data : nullptr;
  return d ? d->readFile(name) : std::nullopt;
}

bool Resources::writeDataFile(const std::string& name, const std::string& text) {
  auto* d = World::exists() ? World::current().platform().data : nullptr;
  // False stands for no world, no data folder and a failed write alike.
  return d && d->writeFile(name, text);
}

std::string Resources::keepDataFileAside(const std::string& name) {
  auto* d = World::exists() ? World::current().platform().data : nullptr;
  return d ? d->keepAside(name) : std::string();
}

}  // namespace eng
