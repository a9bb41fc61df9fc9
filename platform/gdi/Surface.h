#pragma once
// A 32-bit pixel surface that a device context can draw on: a window's
// backing store in the windowing module, or the desktop. DIB sections have
// their own storage; this is the seam between gdi and win.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/gdi/PixelMemory.h"

namespace kiv::platform {

// Storage whose new elements are 0 without being written: a large block
// comes from the system as zero pages (PixelMemory.h), which are touched
// only where drawn.
// Only a new allocation is zero, so a vector of it is made at its size once
// and never grown or shrunk (SurfacePixels(n), not resize).
template <class T>
struct ZeroPageAllocator {
  using value_type = T;
  ZeroPageAllocator() = default;
  template <class U>
  ZeroPageAllocator(const ZeroPageAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    void* p = n == 0 ? nullptr : AllocatePixelBlock(n * sizeof(T), true);
    if (n != 0 && !p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) noexcept { FreePixelBlock(p); }
  // Default construction leaves the allocation's zeros as they are.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ZeroPageAllocator<U>&) const noexcept {
    return true;
  }
};

using SurfacePixels = std::vector<uint32_t, ZeroPageAllocator<uint32_t>>;

struct Surface {
  int nWidth = 0;
  int nHeight = 0;
  // Top-down, BGRA words, stride nWidth * 4. Pixels written by GDI calls
  // have alpha 0 (as in every 32-bit bitmap), so present them as XRGB.
  SurfacePixels pixels;
  void Resize(int width, int height);  // keeps nothing; fills with 0; a negative size counts as 0
};

// The desktop window: a fixed value that the handle table never hands out.
// GetDesktopWindow returns it; GetDC and GetWindowDC of it (and of NULL)
// give a screen DC without pixels (drawing on it is discarded). The
// windowing module treats this value as the desktop (IsWindow, geometry,
// parent of top-level windows).
constexpr uintptr_t kDesktopWindowValue = 0xFFF0;
inline HWND DesktopWindowHandle() { return reinterpret_cast<HWND>(kDesktopWindowValue); }

// Supplies the DCs of real windows: GetDC, GetWindowDC and ReleaseDC of any
// window other than the desktop go here. The windowing module implements
// it (with KivCreateSurfaceDC / KivDeleteSurfaceDC) and installs it.
class IWindowDCProvider {
 public:
  virtual ~IWindowDCProvider() = default;
  // A DC over hWnd's client area, or with bWholeWindow over the whole
  // window; NULL with the last error set when hWnd is no window.
  virtual HDC GetWindowDC(HWND hWnd, bool bWholeWindow) = 0;
  // Ends a DC handed out by GetWindowDC: 1 when released, 0 otherwise.
  virtual int ReleaseWindowDC(HWND hWnd, HDC hDC) = 0;
};

// Installs the provider (not owned; it must outlive its use); null removes
// it, after which GetDC of a window fails with ERROR_INVALID_WINDOW_HANDLE.
void SetWindowDCProvider(IWindowDCProvider* pProvider);

}  // namespace kiv::platform

// A device context over a window's surface. The windowing module calls this
// for GetDC, GetWindowDC and BeginPaint: drawing lands at surface position
// (ptOrigin + device point), clipped to rcClip (surface coordinates) and to
// the surface. Clip regions selected into it are in device coordinates.
// Bitmaps cannot be selected into it. NULL with ERROR_INVALID_PARAMETER for
// a null surface. Release it with KivDeleteSurfaceDC (DeleteDC refuses it).
HDC KivCreateSurfaceDC(std::shared_ptr<kiv::platform::Surface> pSurface, POINT ptOrigin, RECT rcClip);
// The same, drawing landing also only inside the pieces (disjoint rectangles
// in surface coordinates): a paint DC over an update region of several pieces.
HDC KivCreateSurfaceDC(std::shared_ptr<kiv::platform::Surface> pSurface, POINT ptOrigin, RECT rcClip,
                       const std::vector<RECT>& pieces);
// FALSE with ERROR_INVALID_HANDLE for anything but a live surface DC.
BOOL KivDeleteSurfaceDC(HDC hdc);
// Makes drawing through a surface DC show at once, as drawing on a window
// outside painting does: after each call that drew through it, fnShow gets
// the surface rectangle the DC covers. FALSE with ERROR_INVALID_HANDLE for
// anything but a surface DC.
BOOL KivShowSurfaceDCAtOnce(HDC hdc, std::function<void(const RECT& rcSurface)> fnShow);
