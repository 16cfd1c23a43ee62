// Multicast events. The listener list is an immutable vector swapped in with an atomic
// compare-and-swap, retried until it succeeds, so add and remove are safe from any thread while the
// main thread raises. Raising walks the list as it stood when raising began: a listener added
// during a raise runs from the next raise on.
//
// Two listeners are equal when bound to the same object and the same operation; remove() takes off
// the most recently added equal one. Lambdas are bound with an explicit key standing for the operation.
#pragma once
#include <atomic>
#include <cstring>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  struct Listener {
    const void* object = nullptr;
    std::size_t operation = 0;  // identity of the bound operation
    std::function<void(Args...)> call;
  };

  Event() = default;
  // A copy starts with the listeners the original has now (components holding events stay
  // copyable for templates); the two lists change independently afterwards.
  Event(const Event& o) : list_(o.list_.load()) {}
  Event& operator=(const Event& o) {
    if (this != &o) list_.store(o.list_.load());
    return *this;
  }

  // Binds a member function of obj.
  template <class C>
  void add(C* obj, void (C::*method)(Args...)) {
    add(obj, keyOf(method), [obj, method](Args... a) { (obj->*method)(a...); });
  }
  template <class C>
  void remove(C* obj, void (C::*method)(Args...)) {
    remove(obj, keyOf(method));
  }
  // Binds any callable under (object, operationKey).
  void add(const void* object, std::size_t operationKey, std::function<void(Args...)> fn) {
    auto current = list_.load();
    for (;;) {
      auto next = std::make_shared<std::vector<Listener>>(current ? *current : std::vector<Listener>{});
      next->push_back(Listener{object, operationKey, fn});
      std::shared_ptr<const std::vector<Listener>> nextConst = next;
      if (list_.compare_exchange_weak(current, nextConst)) return;
    }
  }
  void remove(const void* object, std::size_t operationKey) {
    auto current = list_.load();
    for (;;) {
      if (!current || current->empty()) return;
      auto next = std::make_shared<std::vector<Listener>>(*current);
      bool found = false;
      for (auto it = next->end(); it != next->begin();) {
        --it;
        if (it->object == object && it->operation == operationKey) {
          next->erase(it);
          found = true;
          break;
        }
      }
      if (!found) return;
      std::shared_ptr<const std::vector<Listener>> nextConst = next;
      if (list_.compare_exchange_weak(current, nextConst)) return;
    }
  }
  void invoke(Args... args) const {
    auto snapshot = list_.load();
    if (!snapshot) return;
    for (auto& l : *snapshot) l.call(args...);
  }
  void operator()(Args... args) const { invoke(args...); }
  std::size_t listenerCount() const {
    auto s = list_.load();
    return s ? s->size() : 0;
  }
  void clear() { list_.store(nullptr); }

  // A stable key for a member-function pointer (its bytes hashed).
  template <class M>
  static std::size_t keyOf(M method) {
    unsigned char bytes[sizeof(M)];
    std::memcpy(bytes, &method, sizeof(M));
    // 64-bit FNV-1a folded to size_t, so a 32-bit target gets the same spread and no narrowing.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }

 private:
  using List = std::shared_ptr<const std::vector<Listener>>;
#if defined(__cpp_lib_atomic_shared_ptr)
  std::atomic<List> list_{};
#else
  // Standard libraries without an atomic shared_ptr get the same three operations under a lock.
  class LockedList {
   public:
    LockedList() = default;
    explicit LockedList(List l) : list_(std::move(l)) {}
    List load() const {
      std::lock_guard<std::mutex> hold(m_);
      return list_;
    }
    void store(List l) {
      std::lock_guard<std::mutex> hold(m_);
      list_ = std::move(l);
    }
    bool compare_exchange_weak(List& expected, const List& desired) {
      std::lock_guard<std::mutex> hold(m_);
      if (list_ == expected) {
        list_ = desired;
        return true;
      }
      expected = list_;
      return false;
    }

   private:
    mutable std::mutex m_;
    List list_;
  };
  LockedList list_{};
#endif
};

}  // namespace eng
