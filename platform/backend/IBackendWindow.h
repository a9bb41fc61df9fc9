#pragma once
// The backend's side of one top-level window: a real window for SDL, nothing
// but bookkeeping for the headless backend. Child windows never get one;
// they draw into their top-level window's surface.

#include <string_view>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/gdi/Surface.h"

namespace kiv::platform::backend {

class IBackendWindow {
 public:
  virtual ~IBackendWindow() = default;
  // rcWindow in screen coordinates; rcClient within it (window coordinates).
  virtual void SetBounds(const RECT& rcWindow, const RECT& rcClient) = 0;
  virtual void SetVisible(bool bVisible) = 0;
  virtual void SetTitle(std::u16string_view sTitle) = 0;
  // rcDirty (surface coordinates) of the window's surface was painted.
  virtual void Present(const Surface& surface, const RECT& rcDirty) = 0;
  // The disjoint pieces (surface coordinates) of the surface were painted.
  virtual void PresentPieces(const Surface& surface, const std::vector<RECT>& pieces) {
    for (const RECT& rc : pieces) Present(surface, rc);
  }
  // The layer made the window the active one: it takes the keyboard.
  virtual void Activate() {}
};

}  // namespace kiv::platform::backend
