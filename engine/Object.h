// Scene objects, components and weak references: the core of the component runtime.
//
// Lifecycle, in one order, for every component (this is the contract the game is written against):
//   1. awake()     when the component is added to an object that is active in the hierarchy, or,
//                  for an inactive object, when it first becomes active. Runs once. A configure
//                  callback passed to addComponent runs before it, so scene data is in place.
//   2. onEnable()  right after awake(), and whenever the component or its object becomes enabled
//                  and active in the hierarchy again.
//   3. start()     once, before the component's first update(): for a scene being loaded, after the
//                  scene builder has created every object (so every awake() has run); for objects
//                  created during a frame, at the beginning of the next frame.
//   4. update()    once per frame while enabled and active, in creation order. Objects and
//                  components created during a frame get no update() in that frame.
//   5. lateUpdate() after every update() and every timed sequence of the frame.
//   6. onDisable() when the component or its object is disabled, and before onDestroy().
//   7. onDestroy() when the object is destroyed (at the end of the frame for destroy(), at once
//                  for destroyImmediate()), children before their parent.
// After onDestroy the object's references (Ref<T>) read as null. Memory is freed at the end of
// the frame in both cases, so a raw pointer held during the current frame stays valid.
//
// Further rules the game may rely on:
//   - An object marked with destroy() gets no more start()/update()/lateUpdate() calls, is no longer
//     found by findObject/findObjectsWithTag/findObjectOfType and is ignored by the ray cast; it is
//     still drawn in the frame it was marked in.
//   - Components of templates (and of every object below a template) never get any lifecycle call;
//     a template reads activeInHierarchy() false. A template survives scene loads unless it was put
//     under a scene object, in which case it dies with that object: give a scene's own templates a
//     parent in that scene so they do not pile up across loads.
//   - An exception thrown out of any engine call (lifecycle, timed sequence, delayed call, click,
//     animation event, scene builder, sceneLoaded listener) abandons that call only; the engine
//     log gets one line "<exception type>: <what()> (in <object name>.<call>)".
//   - Deactivating an object stops the timed sequences of its components (and of everything below);
//     disabling a single component does not. Delayed calls (invoke) keep running while inactive
//     and end only with cancelInvokes() or destruction.
//   - startCoroutine on an object that is not active in the hierarchy does nothing.
//   - dontDestroyOnLoad() on a child marks its root object instead.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"

namespace eng {

class GameObject;
class Component;
class Coroutine;
class World;

// Liveness token shared by an object and all its references.
struct Liveness {
  bool alive = true;
};

// A weak reference to a scene object or component: reads as null once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p);  // defined below once GameObject and Component are complete
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.raw()), token_(o.token()) {}

  T* get() const {
    auto t = token_.lock();
    return (t && t->alive) ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  T* raw() const { return ptr_; }
  const std::weak_ptr<Liveness>& token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<Liveness> token_;
};

// 2D transform in the parent's frame: position, scale and a turn about the view axis (degrees,
// counter-clockwise as seen by the viewer). z orders nothing; it is carried for the game's rules.
struct Transform {
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotationZ = 0;  // degrees
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  bool attached() const { return owner_ != nullptr; }  // false inside addComponentConfigured's configure
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  inline bool isActiveAndEnabled() const;

  // Timed sequences owned by this component: stepped once per frame (after update()),
  // stopped when the object is deactivated or destroyed.
  void startCoroutine(Coroutine&& routine);
  void stopAllCoroutines();
  // Calls fn after the given seconds of game time (stands still while the time scale is 0).
  void invoke(std::function<void()> fn, float gameSeconds);
  void cancelInvokes();

  // Deep copy for template copies. Implemented by Cloneable<T>.
  virtual std::unique_ptr<Component> clone() const = 0;

  // Order of creation among all components (larger = created later).
  std::uint64_t creationIndex() const { return seq_; }

 protected:
  friend class GameObject;
  friend class World;
  // A copy takes the enabled flag only: it belongs to no object yet and has its own liveness.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) { return *this; }
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  // Most components have no per-frame work: the first time the frame loop reaches these empty
  // bodies they mark the component, and the loop stops calling them (its class cannot change).
  // Private, so an override cannot call them and be mistaken for a class without the hook.
  virtual void update() { noUpdate_ = true; }
  virtual void lateUpdate() { noLateUpdate_ = true; }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  bool enabledCalled_ = false;    // onEnable ran and onDisable has not
  std::uint64_t startFrame_ = 0;  // first frame in which update() may run
  std::uint64_t seq_ = 0;         // creation order
  std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
  template <class T>
  friend class Ref;
};

// Gives a component its clone(); derive as `class Foo : public eng::Cloneable<Foo>`.
// The copy is member-wise: references into the template tree still point at the template.
template <class T, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // Active flags: activeSelf is this object's own; activeInHierarchy also needs every ancestor.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // --- transform ---
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Vec3 localPosition() const { return transform_.localPosition; }
  void setLocalPosition(const Vec3& p) { transform_.localPosition = p; }
  Vec3 localScale() const { return transform_.localScale; }
  void setLocalScale(const Vec3& s) { transform_.localScale = s; }
  float localRotationZ() const { return transform_.localRotationZ; }
  void setLocalRotationZ(float degrees) { transform_.localRotationZ = degrees; }
  // Turns the object by degrees about the view axis in its own frame.
  void rotateZ(float degrees) { transform_.localRotationZ += degrees; }
  Vec3 worldPosition() const;
  void setWorldPosition(const Vec3& p);
  float worldRotationZ() const;
  Vec3 worldScale() const;  // product of the scales up the chain (rotation ignored)
  // The three above in one walk up the chain, with the same results.
  void worldPose(Vec3& position, float& rotationZ, Vec3& scale) const;
  // Maps a point from this object's frame to the world and back.
  Vec3 localToWorld(const Vec3& p) const;
  Vec3 worldToLocal(const Vec3& p) const;

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  GameObject* root();
  // keepWorldPosition: the world position stays; otherwise the local position stays.
  void setParent(GameObject* parent, bool keepWorldPosition = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  GameObject* findChild(const std::string& name) const;  // direct children, first match
  const std::vector<GameObject*>& children() const { return children_; }

  // --- components ---
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    return addComponentConfigured<T>([](T&) {}, std::forward<Args>(args)...);
  }
  // configure runs on the new component before awake() and onEnable().
  template <class T, class F, class... Args>
  T* addComponentConfigured(F&& configure, Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    configure(*raw);
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    const std::type_info* type = &typeid(T);
    for (std::size_t i = 0; i < lookupCount_; ++i)
      if (lookups_[i].type == type) return static_cast<T*>(lookups_[i].found);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    remember(type, const_cast<std::remove_const_t<T>*>(found));
    return found;
  }
  template <class T>
  T* getComponentInChildren() const;  // this object first, then depth first
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Survives scene loads (only for objects without a parent).
  void dontDestroyOnLoad();
  bool survivesSceneLoad() const;  // its root object was marked
  // Destroyed: destroy() was called, or destroyImmediate(), or its scene unloaded.
  bool destroyed() const { return !liveness_->alive || pendingDestroy_; }
  bool isTemplate() const { return template_; }
  World& world() const { return *world_; }
  std::uint64_t id() const { return id_; }

 private:
  friend class World;
  friend class Component;
  template <class T>
  friend class Ref;
  GameObject(World* world, std::string name, bool isTemplate);
  void attach(std::unique_ptr<Component> c);
  void remember(const std::type_info* type, void* found) const {
    if (lookupCount_ < lookups_.size()) {
      lookups_[lookupCount_++] = {type, found};
      return;
    }
    lookups_[lookupNext_] = {type, found};
    lookupNext_ = static_cast<std::uint8_t>((lookupNext_ + 1) % lookups_.size());
  }
  // Recomputes activeInHierarchy_ from the object's own flags and its parent's, and passes a
  // change down. Called after every write to activeSelf_, parent_ or liveness.
  void refreshActiveInHierarchy();
  // After a change to this object's own flag or parent: the subtree's enable or disable calls,
  // when activeInHierarchy() now differs from was.
  void announceActiveChange(bool was);

  World* world_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool template_ = false;
  bool pendingDestroy_ = false;
  bool dying_ = false;  // onDisable/onDestroy are running for it
  // activeSelf, not a template, alive, and the same for every ancestor; asked several times per
  // component per frame, so kept up to date rather than walked up each time.
  bool activeInHierarchy_ = false;
  std::uint64_t id_ = 0;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
  // Recent getComponent answers, misses included: the tile and UI code asks the same few types of
  // the same objects every frame, and each dynamic_cast that fails walks the class chain by name.
  // Components are only ever appended, so attach() is the one place that forgets them. Objects
  // belong to the game thread; this is no more thread-safe than the rest of them.
  struct Lookup {
    const std::type_info* type = nullptr;
    void* found = nullptr;
  };
  mutable std::array<Lookup, 6> lookups_{};
  mutable std::uint8_t lookupCount_ = 0;
  mutable std::uint8_t lookupNext_ = 0;
};

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy_ && liveness_->alive;
}

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
  if (p) token_ = p->liveness_;
}

template <class T>
T* GameObject::getComponentInChildren() const {
  if (auto* t = getComponent<T>()) return t;
  for (auto* c : children_)
    if (auto* t = c->getComponentInChildren<T>()) return t;
  return nullptr;
}

// --- object creation and destruction (operate on the current world, see World.h) ---

// A new, active, parentless object in the current scene.
GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
// A template: lives outside every scene, never updated or drawn; only copied.
GameObject* createTemplate(const std::string& name);
// Copies a template (or any object) with all its children and components. The copy is named
// template name + "(Clone)", placed at worldPosition with no turn, under parent (may be null).
GameObject* instantiate(const GameObject& original, const Vec3& worldPosition, GameObject* parent = nullptr);
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);  // keeps local transform
// Destroyed at the end of this frame (onDisable/onDestroy then).
void destroy(GameObject* object);
// Destroyed now: onDisable/onDestroy run at once and references read null at once.
void destroyImmediate(GameObject* object);
// Scene objects, active in the hierarchy, with the tag / name; creation order.
std::vector<GameObject*> findObjectsWithTag(const std::string& tag);
GameObject* findObject(const std::string& name);
template <class T>
T* findObjectOfType();  // first active component of type T in the scene (World.h)

}  // namespace eng
