// Weak references: a handle to an engine object that reads as empty once the object is destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

// Shared flag that outlives its object, so handles can tell whether the target still exists.
struct Lifeline {
  bool alive = true;
};

// Base of everything a weak reference can point to (entities and components).
class Object {
 public:
  Object() : life_(std::make_shared<Lifeline>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

 private:
  std::shared_ptr<Lifeline> life_;
};

// Weak handle to an Object-derived T; get() returns null after the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* target)          // NOLINT(google-explicit-constructor)
      : ptr_(target), life_(target ? target->lifeline() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace eng
