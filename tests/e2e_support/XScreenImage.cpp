/*
 * Takes a picture of the root window over an Xlib connection that stays open, and turns it into
 * 0x00RRGGBB words, top row first. Size query, image request and mask check follow in that order,
 * and a step that fails returns through Fail with its reason.
 */
#include "tests/e2e_support/XScreenImage.h"

// Last: Xlib's macros (None, Bool, Status) clash with other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kiv::test::e2e {
namespace {

bool Fail(std::string* pError, const std::string& why) {
  if (pError) *pError = "screen capture: " + why;
  return false;
}

// One connection for the process, to the server DISPLAY names once the
// harness has started it.
Display* Connection() {
  // Opened at the first capture and kept, a failure included: a null from a call made before
  // DISPLAY is set would stay null for the rest of the process.
  static Display* pDisplay = XOpenDisplay(nullptr);
  return pDisplay;
}

bool IsXrgb(const XImage& image) {
  return image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

}  // namespace

bool CaptureScreenDirectly(XwdImage* pImage, std::string* pError) {
  Display* pDisplay = Connection();
  if (!pDisplay) return Fail(pError, "cannot open the display");
  const Window root = DefaultRootWindow(pDisplay);
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(pDisplay, root, &attrs)) return Fail(pError, "cannot ask the root window's size");
  XImage* pShot = XGetImage(pDisplay, root, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  if (!pShot) return Fail(pError, "the server gave no image of the root window");
  const bool bXrgb = IsXrgb(*pShot);
  // Only the accepted layout is written to the caller's image; on failure it keeps what it had.
  if (bXrgb) {
    pImage->nWidth = attrs.width;
    pImage->nHeight = attrs.height;
    pImage->pixels.resize(static_cast<size_t>(attrs.width) * static_cast<size_t>(attrs.height));
    for (int y = 0; y < attrs.height; ++y)
      for (int x = 0; x < attrs.width; ++x)
        pImage->pixels[static_cast<size_t>(y) * static_cast<size_t>(attrs.width) + static_cast<size_t>(x)] =
            static_cast<uint32_t>(XGetPixel(pShot, x, y) & 0xFFFFFF);
  }
  // Freed on both outcomes, which is why the mask check is held in bXrgb instead of returning at
  // once.
  XDestroyImage(pShot);
  return bXrgb || Fail(pError, "not a 24-bit true-colour screen");
}

}  // namespace kiv::test::e2e
