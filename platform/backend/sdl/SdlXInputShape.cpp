// An empty input shape (the SHAPE extension from its version 1.1 on): the
// window still shows whole, but for the pointer it is not there. The
// layer's hit test (HTTRANSPARENT) cannot do that on X: a window under the
// pointer takes it from the window beneath, which hears of a leave.

#include "platform/backend/sdl/SdlXInputShape.h"

#include <SDL_syswm.h>

#include "platform/backend/sdl/SdlXWindow.h"

// Last: Xlib's macros clash with the layer's names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace kiv::platform::backend::sdl {

void LetPointerThrough(SDL_Window* pWindow) {
  SDL_SysWMinfo info;
  if (!pWindow || !X11InfoOf(pWindow, &info)) return;
  Display* pDisplay = info.info.x11.display;
  int nEventBase = 0, nErrorBase = 0, nMajor = 0, nMinor = 0;
  if (!XShapeQueryExtension(pDisplay, &nEventBase, &nErrorBase) || !XShapeQueryVersion(pDisplay, &nMajor, &nMinor) ||
      (nMajor < 1 || (nMajor == 1 && nMinor < 1)))
    return;
  XShapeCombineRectangles(pDisplay, info.info.x11.window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}

}  // namespace kiv::platform::backend::sdl
