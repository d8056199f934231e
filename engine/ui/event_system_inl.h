// Templates of event_system.h.
#pragma once

#include "engine/core/entity.h"

namespace eng {

template <class H, class F>
bool sendToEntity(Entity* entity, F&& f) {
  if (!entity || !entity->activeInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (const auto& c : entity->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  // A handler may destroy or switch off others; refs and the checks below keep that safe.
  for (const auto& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) {
      f(*dynamic_cast<H*>(c));
      any = true;
    }
  return any;
}

template <class H>
Entity* handlerOf(Entity* entity) {
  for (Entity* e = entity; e; e = e->parent())
    if (e->activeInHierarchy())
      for (const auto& c : e->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return e;
  return nullptr;
}

}  // namespace eng
