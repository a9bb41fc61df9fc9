#pragma once
// A device context: its drawing state (selected objects, colours,
// background mode, viewport origin, clip), the stack of states that SaveDC
// keeps, and the pixels it draws on: a memory DC draws on its selected
// bitmap, a surface DC on a window surface, the screen DC on nothing.
// The text module finds a DC with FindDC and reads its font (Font()),
// colours and background mode (State()), and the pixels and clip to draw on
// (GetRaster(), in device coordinates: device = logical + viewport origin),
// writing through RasterOps.h or the raster directly. As on the platform, a
// DC is used by one thread at a time.

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Handles.h"
#include "platform/base/Macros.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Rect64.h"
#include "platform/gdi/Surface.h"

namespace kiv::platform {

class CGdiBitmap;
class CGdiFont;

enum class DCKind : uint8_t { Memory, Surface, Screen };

struct DCState {
  CGdiSelection bitmap;  // memory DCs; the stock bitmap elsewhere
  CGdiSelection brush;
  CGdiSelection pen;
  CGdiSelection font;
  COLORREF crText = RGB(0, 0, 0);
  COLORREF crBk = RGB(255, 255, 255);
  int nBkMode = OPAQUE;
  POINT ptViewportOrg{0, 0};
  bool bClip = false;       // a clip region is selected
  RECT rcClip{0, 0, 0, 0};  // its rectangle, device coordinates
};

class CDeviceContext : public HandleObject {
 public:
  // A memory DC or the screen DC, with the default objects selected.
  explicit CDeviceContext(DCKind eKind);
  // A DC on a window surface: device (0, 0) is surface point ptOrigin and
  // nothing is drawn outside rcClip (surface coordinates), nor, when there
  // are pieces (disjoint, surface coordinates), outside them.
  CDeviceContext(std::shared_ptr<Surface> pSurface, POINT ptOrigin, RECT rcClip,
                 const std::vector<RECT>* pPieces = nullptr);

  DCKind Kind() const { return m_eKind; }
  HDC Handle() const { return m_hHandle; }
  DCState& State() { return m_State; }
  const DCState& State() const { return m_State; }

  CGdiBitmap* Bitmap() const;
  CGdiFont* Font() const;

  // SaveDC: the new save level (1 for the first saved state).
  int Save();
  // RestoreDC: positive n restores the state saved at level n and drops the
  // later ones; negative n counts back from the latest (-1). False for 0
  // or a level that does not exist.
  bool Restore(int n);

  // The pixels in device coordinates, clipped by the DC's clip region.
  Raster GetRaster() const;
  // Logical coordinates to device coordinates, saturated to 32 bits.
  POINT ToDevice(LONG x, LONG y) const;

  // A surface DC drawn on outside painting: fn gets the surface rectangle
  // that drawing may have changed as each call that drew is done.
  void SetShowAtOnce(std::function<void(const RECT& rcSurface)> fn) { m_fnShow = std::move(fn); }

 private:
  friend HDC RegisterDC(std::shared_ptr<CDeviceContext> pDC);
  void SelectDefaults();
  std::shared_ptr<void> ShowGuard() const;
  RECT DeviceBounds() const;

  DCKind m_eKind;
  HDC m_hHandle = nullptr;
  DCState m_State;
  std::vector<DCState> m_SavedStates;
  std::shared_ptr<Surface> m_pSurface;
  POINT m_ptSurfaceOrg{0, 0};
  RECT m_rcSurfaceClip{0, 0, 0, 0};
  std::shared_ptr<const std::vector<RECT>> m_pPieces;  // device coordinates
  std::function<void(const RECT&)> m_fnShow;
  mutable std::weak_ptr<void> m_wpShowGuard;  // shared by the rasters of one call
};

HDC RegisterDC(std::shared_ptr<CDeviceContext> pDC);
// The DC behind a live handle; null with ERROR_INVALID_HANDLE otherwise.
std::shared_ptr<CDeviceContext> FindDC(HDC hdc);

}  // namespace kiv::platform
