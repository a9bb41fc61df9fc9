#include "platform/gdi/DeviceContext.h"

#include "platform/base/Errors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Screen.h"

namespace kiv::platform {

CDeviceContext::CDeviceContext(DCKind eKind) : HandleObject(HandleKind::DC), m_eKind(eKind) { SelectDefaults(); }

CDeviceContext::CDeviceContext(std::shared_ptr<Surface> pSurface, POINT ptOrigin, RECT rcClip,
                               const std::vector<RECT>* pPieces)
    : HandleObject(HandleKind::DC),
      m_eKind(DCKind::Surface),
      m_pSurface(std::move(pSurface)),
      m_ptSurfaceOrg(ptOrigin),
      m_rcSurfaceClip(rcClip) {
  SelectDefaults();
  if (!pPieces) return;
  const Rect64 bounds = ToRect64(DeviceBounds());
  auto pDevice = std::make_shared<std::vector<RECT>>();
  pDevice->reserve(pPieces->size());
  for (const RECT& piece : *pPieces) {
    const Rect64 rc = Intersect(Offset(ToRect64(piece), -int64_t{ptOrigin.x}, -int64_t{ptOrigin.y}), bounds);
    if (!rc.Empty()) pDevice->push_back(ToRect(rc));
  }
  m_pPieces = std::move(pDevice);
}

void CDeviceContext::SelectDefaults() {
  // Stock objects never refuse a selection.
  m_State.bitmap = CGdiSelection::Take(StockBitmap(), this);
  m_State.brush = CGdiSelection::Take(FindGdiObject(GetStockObject(WHITE_BRUSH)), this);
  m_State.pen = CGdiSelection::Take(FindGdiObject(GetStockObject(BLACK_PEN)), this);
  m_State.font = CGdiSelection::Take(FindGdiObject(GetStockObject(SYSTEM_FONT)), this);
}

CGdiBitmap* CDeviceContext::Bitmap() const { return m_State.bitmap.As<CGdiBitmap>(); }
CGdiFont* CDeviceContext::Font() const { return m_State.font.As<CGdiFont>(); }

int CDeviceContext::Save() {
  m_SavedStates.push_back(m_State);
  return static_cast<int>(m_SavedStates.size());
}

bool CDeviceContext::Restore(int n) {
  const int64_t count = static_cast<int64_t>(m_SavedStates.size());
  const int64_t level = n < 0 ? count + n + 1 : n;
  if (n == 0 || level < 1 || level > count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  m_State = std::move(m_SavedStates[static_cast<size_t>(level - 1)]);
  m_SavedStates.resize(static_cast<size_t>(level - 1));
  return true;
}

RECT CDeviceContext::DeviceBounds() const {
  switch (m_eKind) {
    case DCKind::Memory: {
      const CGdiBitmap* pBitmap = Bitmap();
      return RECT{0, 0, pBitmap->Width(), pBitmap->Height()};
    }
    case DCKind::Surface: {
      const Rect64 surface{0, 0, m_pSurface->nWidth, m_pSurface->nHeight};
      const Rect64 visible = Intersect(surface, ToRect64(m_rcSurfaceClip));
      return ToRect(Offset(visible, -static_cast<int64_t>(m_ptSurfaceOrg.x), -static_cast<int64_t>(m_ptSurfaceOrg.y)));
    }
    case DCKind::Screen: break;
  }
  const ScreenMetrics screen = CurrentScreenMetrics();
  return RECT{0, 0, screen.nWidth, screen.nHeight};
}

Raster CDeviceContext::GetRaster() const {
  Raster r;
  const RECT bounds = DeviceBounds();
  r.rcBounds = bounds;
  if (m_eKind == DCKind::Memory) {
    const CGdiBitmap* pBitmap = Bitmap();
    r.pTop = pBitmap->TopRow();
    r.nRowStep = pBitmap->RowStep();
    r.nBpp = pBitmap->Bpp();
  } else if (m_eKind == DCKind::Surface && !IsRectEmpty(&bounds) &&
             m_pSurface->pixels.size() >= static_cast<size_t>(m_pSurface->nWidth) * m_pSurface->nHeight) {
    r.pTop = reinterpret_cast<BYTE*>(m_pSurface->pixels.data());
    r.nRowStep = static_cast<ptrdiff_t>(m_pSurface->nWidth) * 4;
    r.nBpp = 32;
    r.ptBufferOrg = m_ptSurfaceOrg;
  }
  Rect64 clip = ToRect64(bounds);
  if (m_State.bClip) clip = Intersect(clip, ToRect64(m_State.rcClip));
  r.rcClip = ToRect(clip);
  if (m_eKind == DCKind::Surface) {
    r.pPieces = m_pPieces;
    r.pShowGuard = ShowGuard();
  }
  return r;
}

namespace {

// Shows what a call drew once the call lets go of its last raster.
class ShowOnRelease {
 public:
  ShowOnRelease(std::function<void(const RECT&)> fn, RECT rc) : m_fn(std::move(fn)), m_rc(rc) {}
  ShowOnRelease(const ShowOnRelease&) = delete;
  ShowOnRelease& operator=(const ShowOnRelease&) = delete;
  ~ShowOnRelease() { m_fn(m_rc); }

 private:
  std::function<void(const RECT&)> m_fn;
  RECT m_rc;
};

}  // namespace

// One guard for all rasters alive at a time: a blit from a DC onto itself
// presents once.
std::shared_ptr<void> CDeviceContext::ShowGuard() const {
  if (!m_fnShow) return nullptr;
  if (auto guard = m_wpShowGuard.lock()) return guard;
  const Rect64 surface{0, 0, m_pSurface->nWidth, m_pSurface->nHeight};
  auto guard = std::make_shared<ShowOnRelease>(m_fnShow, ToRect(Intersect(surface, ToRect64(m_rcSurfaceClip))));
  m_wpShowGuard = guard;
  return guard;
}

POINT CDeviceContext::ToDevice(LONG x, LONG y) const {
  return POINT{Saturate(static_cast<int64_t>(x) + m_State.ptViewportOrg.x),
               Saturate(static_cast<int64_t>(y) + m_State.ptViewportOrg.y)};
}

HDC RegisterDC(std::shared_ptr<CDeviceContext> pDC) {
  CDeviceContext* p = pDC.get();
  p->m_hHandle = ToHandle<HDC>(RegisterHandle(std::move(pDC)));
  return p->m_hHandle;
}

std::shared_ptr<CDeviceContext> FindDC(HDC hdc) {
  if (!hdc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return HandleCast<CDeviceContext>(hdc, HandleKind::DC);
}

}  // namespace kiv::platform
