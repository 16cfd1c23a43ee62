// Scene objects and the component lifecycle: activation, enabling, destruction, copies.
// The order of calls is the contract written at the top of Object.h.
#include "engine/Object.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "engine/WorldState.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// __cxa_demangle allocates its result with malloc, hence the free. On failure the raw name is
// used, and freeing a null pointer does nothing.
std::string demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string text = (status == 0 && out) ? out : name;
  std::free(out);
  return text;
}

// Counterclockwise for positive degrees: (1, 0) turned by 90 becomes about (0, 1). Zero degrees
// returns p untouched, with no rounding.
Vec3 turnZ(const Vec3& p, float degrees) {
  if (degrees == 0) return p;
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to 0 cannot be inverted; it yields 0 so that no infinity or NaN gets into a
// transform.
float safeDiv(float v, float by) { return by == 0 ? 0 : v / by; }

}  // namespace

// Rethrowing is how the type behind an exception_ptr is recovered; typeid on the caught reference
// then names the most derived class.
void logException(const GameObject* object, const char* call, std::exception_ptr error) {
  std::string where = std::string(" (in ") + (object ? object->name() : std::string("?")) + "." + call + ")";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engineLog(demangle(typeid(e).name()) + ": " + e.what() + where);
  } catch (...) {
    engineLog("unknown exception" + where);
  }
}

// ---------------------------------------------------------------- Component

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored here. On an inactive object no callback runs now; awakeAndEnable()
  // reads the flag when the object is activated.
  if (!owner_ || !liveness_->alive || owner_->dying_) return;
  auto& s = owner_->world().state();
  if (!owner_->activeInHierarchy()) return;
  if (enabled)
    s.awakeAndEnable(*this);
  else
    s.disableComponent(*this);
}

void Component::startCoroutine(Coroutine&& routine) {
  if (!owner_) return;
  owner_->world().state().startCoroutine(*this, std::move(routine));
}

void Component::stopAllCoroutines() {
  if (owner_) owner_->world().state().cancelCoroutinesOf(this);
}

// The entry holds a raw pointer to this component, so destroyNow() cancels it before the component
// is marked dead. Deactivating the object cancels coroutines but leaves these entries in place.
void Component::invoke(std::function<void()> fn, float gameSeconds) {
  if (!owner_ || !liveness_->alive || !fn) return;
  auto& s = owner_->world().state();
  auto e = std::make_unique<InvokeEntry>();
  e->owner = this;
  e->fn = std::move(fn);
  e->remainingSeconds = gameSeconds;
  e->suspendFrame = s.frameCount;
  s.invokes.push_back(std::move(e));
}

void Component::cancelInvokes() {
  if (owner_) owner_->world().state().cancelInvokesOf(this);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(World* world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), template_(isTemplate), activeInHierarchy_(!isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::refreshActiveInHierarchy() {
  bool now = activeSelf_ && !template_ && liveness_->alive && (!parent_ || parent_->activeInHierarchy_);
  // Below an unchanged object nothing changes: each child's flag already follows its parent's.
  if (now == activeInHierarchy_) return;
  // Stored before the recursion, because each child computes its own flag from its parent's.
  activeInHierarchy_ = now;
  for (auto* k : children_) k->refreshActiveInHierarchy();
}

// The caller reads was before its change and calls this after refreshActiveInHierarchy(), so
// callbacks run only when the effective state flipped and find the whole subtree's flags up to
// date.
void GameObject::announceActiveChange(bool was) {
  if (!liveness_->alive || dying_) return;
  const bool now = activeInHierarchy();
  if (was == now) return;
  auto& s = world_->state();
  if (now)
    s.activateTree(*this);
  else
    s.deactivateTree(*this);
}

// Under an inactive parent only activeSelf_ changes: the effective state stays false and no
// callback runs until the parent is activated.
void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  refreshActiveInHierarchy();
  announceActiveChange(was);
}

// Scale, then turn, then shift, then the same for each ancestor. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
Vec3 GameObject::localToWorld(const Vec3& p) const {
  Vec3 q{p.x * transform_.localScale.x, p.y * transform_.localScale.y, p.z * transform_.localScale.z};
  q = turnZ(q, transform_.localRotationZ) + transform_.localPosition;
  return parent_ ? parent_->localToWorld(q) : q;
}

// Undoes localToWorld() in reverse order, outermost ancestor first: (5, 2) in the example there
// goes back through (0, 2) and (2, 0) to (1, 0).
Vec3 GameObject::worldToLocal(const Vec3& p) const {
  Vec3 q = parent_ ? parent_->worldToLocal(p) : p;
  q = turnZ(q - transform_.localPosition, -transform_.localRotationZ);
  return {safeDiv(q.x, transform_.localScale.x), safeDiv(q.y, transform_.localScale.y),
          safeDiv(q.z, transform_.localScale.z)};
}

// The local position is already in the parent's space, so this object's own scale and rotation
// play no part.
Vec3 GameObject::worldPosition() const {
  return parent_ ? parent_->localToWorld(transform_.localPosition) : transform_.localPosition;
}

void GameObject::setWorldPosition(const Vec3& p) { transform_.localPosition = parent_ ? parent_->worldToLocal(p) : p; }

float GameObject::worldRotationZ() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->transform_.localRotationZ;
  return r;
}

Vec3 GameObject::worldScale() const {
  Vec3 s{1, 1, 1};
  for (const GameObject* o = this; o; o = o->parent_) {
    s.x *= o->transform_.localScale.x;
    s.y *= o->transform_.localScale.y;
    s.z *= o->transform_.localScale.z;
  }
  return s;
}

void GameObject::worldPose(Vec3& position, float& rotationZ, Vec3& scale) const {
  // The same operations in the same order as worldPosition(), worldRotationZ() and worldScale().
  Vec3 p = transform_.localPosition;
  float r = transform_.localRotationZ;
  Vec3 s = transform_.localScale;
  for (const GameObject* o = parent_; o; o = o->parent_) {
    const Transform& t = o->transform_;
    // p enters each round in the space of o and leaves it in the space of o's parent, so after the
    // root it is in world space.
    Vec3 q{p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z};
    p = turnZ(q, t.localRotationZ) + t.localPosition;
    r += t.localRotationZ;
    s.x *= t.localScale.x;
    s.y *= t.localScale.y;
    s.z *= t.localScale.z;
  }
  position = p;
  rotationZ = r;
  scale = s;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Only the root's flag counts, so a child moved under another root follows that root from then on.
bool GameObject::survivesSceneLoad() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  // A parent below this object would make a loop.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;
  // State and pose are read while the old parent is still linked, since all four walk up through
  // parent_.
  bool was = activeInHierarchy();
  Vec3 worldPos = worldPosition();
  float worldRot = worldRotationZ();
  Vec3 worldScl = worldScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  refreshActiveInHierarchy();
  if (keepWorldPosition) {
    // The local values are what remains after taking out the new parent's: a world rotation of 90
    // under a parent at 30 becomes 60, and a world scale of 2 under 4 becomes 0.5. Without
    // keepWorldPosition the local values stay as they are and the object may jump.
    float parentRot = parent_ ? parent_->worldRotationZ() : 0;
    Vec3 parentScl = parent_ ? parent_->worldScale() : Vec3{1, 1, 1};
    transform_.localRotationZ = worldRot - parentRot;
    transform_.localScale = {safeDiv(worldScl.x, parentScl.x), safeDiv(worldScl.y, parentScl.y),
                             safeDiv(worldScl.z, parentScl.z)};
    setWorldPosition(worldPos);
  }
  // Last, so that awake() and onEnable() see the new parent and the finished pose.
  announceActiveChange(was);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Searches direct children only. The liveness test matters during a destruction, when dead
// children can still be in their parent's list.
GameObject* GameObject::findChild(const std::string& name) const {
  for (auto* c : children_)
    if (c->name_ == name && c->liveness_->alive) return c;
  return nullptr;
}

void GameObject::dontDestroyOnLoad() { root()->persistent_ = true; }

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  lookupCount_ = 0;  // a miss may now be a hit
  auto& s = world_->state();
  // Registered before any callback, so awake() already finds the component in the world's lists.
  // While the lifecycle is suspended the callbacks are left to a later activateTree().
  s.registerComponent(*raw);
  if (s.lifecycleSuspended == 0 && liveness_->alive && !dying_ && activeInHierarchy()) s.awakeAndEnable(*raw);
}

// ---------------------------------------------------------------- lifecycle

void World::State::registerComponent(Component& c) {
  c.seq_ = ++nextComponentSeq;
  // One frame ahead: a component added in frame 10 gets start frame 11.
  c.startFrame_ = frameCount + 1;
  components.push_back(&c);
  if (auto* p = dynamic_cast<SpriteRenderer*>(&c)) {
    sprites.push_back(p);
    spriteOrderStale = true;
  }
  if (auto* p = dynamic_cast<Camera*>(&c)) cameras.push_back(p);
  if (auto* p = dynamic_cast<BoxCollider2D*>(&c)) colliders.push_back(p);
  if (auto* p = dynamic_cast<Canvas*>(&c)) canvases.push_back(p);
  if (auto* p = dynamic_cast<UiButton*>(&c)) buttons.push_back(p);
  if (auto* p = dynamic_cast<Animator*>(&c)) animators.push_back(p);
}

void World::State::awakeAndEnable(Component& c) {
  GameObject* o = c.owner_;
  if (!c.awoken_) {
    // Set before the call, so an awake() that toggles the component or its object cannot run
    // awake() a second time.
    c.awoken_ = true;
    guarded(o, "awake", [&] { c.awake(); });
  }
  // Everything is checked again because awake() may have disabled the component, deactivated its
  // object or destroyed it. A disabled component still gets awake(), but onEnable() waits until it
  // is enabled.
  if (c.enabled_ && !c.enabledCalled_ && c.liveness_->alive && !o->dying_ && o->activeInHierarchy()) {
    c.enabledCalled_ = true;
    guarded(o, "onEnable", [&] { c.onEnable(); });
  }
}

void World::State::disableComponent(Component& c) {
  // enabledCalled_ pairs the two callbacks: onDisable() runs only after an onEnable(), and
  // clearing the flag first keeps a nested disable from calling it twice.
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  guarded(c.owner_, "onDisable", [&] { c.onDisable(); });
}

void World::State::activateTree(GameObject& o) {
  if (lifecycleSuspended > 0 || !o.activeInHierarchy() || o.dying_) return;
  // Index loop: a component added by an awake() here gets its own calls through attach().
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // A callback of an earlier component may have deactivated this object; the rest then wait for
    // the next activation.
    if (!o.activeInHierarchy()) return;
    awakeAndEnable(c);
  }
  // A copy, because callbacks may add, remove or move children while the loop runs. A child that
  // has since moved to another parent is skipped.
  auto kids = o.children_;
  for (auto* k : kids)
    if (k->parent_ == &o) activateTree(*k);
}

// Runs after the flags have gone false, so it asks each child for activeSelf_ instead: a child
// switched off by itself was not active before and has nothing to undo.
void World::State::deactivateTree(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Cancelled, not paused: activating the object again does not resume its sequences.
    cancelCoroutinesOf(&c);
    disableComponent(c);
  }
  auto kids = o.children_;
  for (auto* k : kids)
    if (k->parent_ == &o && k->activeSelf_) deactivateTree(*k);
}

namespace {

// Lists each parent before its descendants. destroyNow() relies on this, walking forwards for
// onDisable() and backwards for onDestroy().
void markDying(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (auto* k : o.children()) markDying(*k, out);
}

}  // namespace

void World::State::destroyNow(GameObject& o) {
  // A callback that destroys an object already being destroyed ends here, so nothing is torn down
  // twice.
  if (!o.liveness_->alive || o.dying_) return;
  std::vector<GameObject*> tree;
  markDying(o, tree);
  // The whole tree is marked before the first callback, so setEnabled() and attach() called from
  // one no longer start lifecycle calls on any object in it.
  for (auto* t : tree) {
    t->dying_ = true;
    t->pendingDestroy_ = true;
  }
  // onDisable first, parents before children, as a deactivation would.
  for (auto* t : tree)
    for (std::size_t i = 0; i < t->components_.size(); ++i) {
      Component& c = *t->components_[i];
      cancelCoroutinesOf(&c);
      disableComponent(c);
    }
  // onDestroy, children before their parent.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* t = *it;
    for (std::size_t i = 0; i < t->components_.size(); ++i) {
      Component& c = *t->components_[i];
      // A component whose awake() never ran gets no onDestroy().
      if (c.awoken_) guarded(t, "onDestroy", [&] { c.onDestroy(); });
      // Repeated because onDisable() or onDestroy() may have started a new sequence.
      cancelCoroutinesOf(&c);
      cancelInvokesOf(&c);
      c.liveness_->alive = false;
    }
    t->liveness_->alive = false;
    // At once, not after the loop: the parent's onDestroy may look at this child.
    t->refreshActiveInHierarchy();
  }
  // Only the top object is unlinked; its descendants die with their parents, so the links between
  // them can stay. The memory is kept until freeDead().
  if (o.parent_ && o.parent_->liveness_->alive) {
    auto& siblings = o.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
  }
  o.parent_ = nullptr;
  anyDead = true;
}

void World::State::sweep() {
  // Loops because callbacks in one batch may queue further objects. The batch is moved out first,
  // so the list being walked does not change.
  while (!pendingDestroy.empty()) {
    auto batch = std::move(pendingDestroy);
    pendingDestroy.clear();
    for (auto* o : batch) destroyNow(*o);
  }
  freeDead();
}

void World::State::freeDead() {
  // Pointers may still be in use on the call stack or in the frame's loops. anyDead stays set, so
  // a later call does the work.
  if (!anyDead || busy > 0 || inFrame) return;
  anyDead = false;
  compactSequences();
  // Every list of raw pointers is pruned before objects is, because the tests read liveness_
  // through those pointers.
  pendingDestroy.erase(
      std::remove_if(pendingDestroy.begin(), pendingDestroy.end(), [](GameObject* o) { return !o->liveness_->alive; }),
      pendingDestroy.end());
  auto deadComponent = [](Component* c) { return !c->liveness_->alive; };
  auto prune = [&](auto& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto* c) { return deadComponent(c); }), list.end());
  };
  prune(components);
  prune(sprites);
  spriteOrderStale = true;
  prune(cameras);
  prune(colliders);
  prune(canvases);
  prune(buttons);
  prune(animators);
  // Dropping the unique_ptr frees the object together with the components it owns, so this has to
  // come last.
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](const std::unique_ptr<GameObject>& o) { return !o->liveness_->alive; }),
                objects.end());
}

// ---------------------------------------------------------------- free functions

GameObject* createObject(const std::string& name, GameObject* parent) {
  return World::current().createObject(name, parent, false);
}

GameObject* createTemplate(const std::string& name) { return World::current().createObject(name, nullptr, true); }

GameObject* instantiate(const GameObject& original, const Vec3& worldPosition, GameObject* parent) {
  auto& w = World::current();
  auto& s = w.state();
  // Holds back the callbacks until the copy is placed, so awake() and onEnable() see its final
  // position. It is a counter so that nested calls can overlap.
  ++s.lifecycleSuspended;
  GameObject* copy = w.instantiate(original, parent);
  // Cancels the parent's rotation so the copy stands upright in the world: under a parent at 30
  // degrees it gets -30.
  copy->setLocalRotationZ(parent ? -parent->worldRotationZ() : 0);
  copy->setWorldPosition(worldPosition);
  --s.lifecycleSuspended;
  if (s.lifecycleSuspended == 0) s.activateTree(*copy);
  return copy;
}

// Unlike the overload with a position, this one sets neither position nor rotation.
GameObject* instantiate(const GameObject& original, GameObject* parent) {
  return World::current().instantiate(original, parent);
}

void destroy(GameObject* object) {
  if (object) object->world().destroy(object, false);
}

void destroyImmediate(GameObject* object) {
  if (object) object->world().destroy(object, true);
}

// Inactive objects are left out, and with them templates, whose active flag is always false.
std::vector<GameObject*> findObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto* o : World::current().sceneObjects())
    if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

// The first match in sceneObjects() order wins when several active objects share the name; null
// when there is none.
GameObject* findObject(const std::string& name) {
  for (auto* o : World::current().sceneObjects())
    if (o->name() == name && o->activeInHierarchy()) return o;
  return nullptr;
}

}  // namespace eng
