#include "platform/text/FreeType.h"

#include "platform/base/NeverDestroyed.h"

namespace kiv::platform::text {

std::recursive_mutex& TextLock() {
  static kiv::platform::NeverDestroyed<std::recursive_mutex> lock;  // outlives static fonts
  return *lock;
}

FT_Library FreeTypeLibrary() {
  // Never released: faces and sizes held by static objects may die after
  // any static of ours would.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
    return lib;
  }();
  return library;
}

}  // namespace kiv::platform::text
