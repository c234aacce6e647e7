// As<T>(object): `object` as a T when it is one (or derives from one),
// nullptr otherwise — what dynamic_cast<T*> gives. For a final T it is an
// exact type test, far cheaper than a cast that fails (the per-frame look-ups
// over a scene's components fail on nearly every one).
#pragma once

#include <type_traits>
#include <typeinfo>

namespace engine {

template <typename T, typename Base>
T* As(Base* object) {
  if constexpr (std::is_final_v<T>) {
    if (!object) return nullptr;
    const Base& named = *object;
    return typeid(named) == typeid(T) ? static_cast<T*>(object) : nullptr;
  } else {
    return dynamic_cast<T*>(object);
  }
}

}  // namespace engine
