// Per-frame cost of the runtime with a busy scene: 1,000 objects, each with a sprite and a small
// update component, drawn through the in-memory platform (so the engine's own cost is measured,
// not a rasteriser's).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

// The replacement new below pairs malloc with free on purpose; GCC cannot see that both halves are
// replaced together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of the process is counted, so a frame's share can be reported beside its time.
std::atomic<long long> gAllocations{0};

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Spinner : public eng::Cloneable<Spinner> {
 public:
  float degreesPerSecond = 90;

 protected:
  void update() override { gameObject().rotateZ(degreesPerSecond * eng::Time::deltaTime()); }
};

struct Scene {
  fake::Platform fakes;
  eng::World world{fakes.platform};

  explicit Scene(int objects, bool withUi) {
    plat::EngineLog::setEcho(false);
    eng::createObject("Main Camera")->addComponent<eng::Camera>();
    for (int i = 0; i < objects; ++i) {
      eng::GameObject* o = eng::createObject("Tile");
      // A 40 x 25 grid inside the 5-unit camera view.
      o->setLocalPosition({(i % 40) * 0.12f - 2.4f, (i / 40) * 0.3f - 3.6f, 0});
      o->setLocalScale({0.1f, 0.1f, 1});
      o->addComponentConfigured<eng::SpriteRenderer>([i](eng::SpriteRenderer& s) { s.sortingOrder = i % 3; });
      o->addComponent<Spinner>();
    }
    if (withUi) {
      // A menu-sized canvas: 20 buttons with labels.
      eng::GameObject* canvas = eng::createObject("Canvas");
      canvas->addComponent<eng::Canvas>();
      for (int i = 0; i < 20; ++i) {
        eng::GameObject* b = eng::createObject("Button", canvas);
        b->setLocalPosition({0, i * 90.0f - 900, 0});
        b->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.size = {400, 80}; });
        b->addComponent<eng::UiImage>();
        b->addComponent<eng::UiButton>();
        eng::GameObject* label = eng::createObject("Label", b);
        label->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
        label->addComponent<eng::UiText>()->setText("Level " + std::to_string(i + 1));
      }
    }
    world.runFrame();
  }
};

void BM_FrameThousandSprites(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  for (auto _ : state) scene.world.runFrame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameThousandSprites)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameThousandSpritesAndMenu(benchmark::State& state) {
  Scene scene(1000, true);
  for (auto _ : state) scene.world.runFrame();
}
BENCHMARK(BM_FrameThousandSpritesAndMenu)->Unit(benchmark::kMicrosecond);

// The menu alone: what the canvas walk and drawing cost, and how many allocations a frame makes.
void BM_FrameMenu(benchmark::State& state) {
  Scene scene(0, true);
  const long long before = gAllocations.load();
  for (auto _ : state) scene.world.runFrame();
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
