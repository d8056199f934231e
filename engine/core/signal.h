// Listener lists: UI events (button clicks, slider and scroll changes) and any other notification.
#pragma once

#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a listener; listeners run in the order they were added.
  void add(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAll() { listeners_.clear(); }
  size_t count() const { return listeners_.size(); }
  // Calls every listener; a listener added during the call runs from the next call on.
  void invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& l : snapshot) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace eng
