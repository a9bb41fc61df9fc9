#include "platform/gdi/Surface.h"

#include "platform/base/Errors.h"
#include "platform/gdi/DeviceContext.h"

namespace kiv::platform {

void Surface::Resize(int width, int height) {
  nWidth = width > 0 ? width : 0;
  nHeight = height > 0 ? height : 0;
  pixels = SurfacePixels(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight));
}

}  // namespace kiv::platform

HDC KivCreateSurfaceDC(std::shared_ptr<kiv::platform::Surface> pSurface, POINT ptOrigin, RECT rcClip) {
  using namespace kiv::platform;
  if (!pSurface) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return RegisterDC(std::make_shared<CDeviceContext>(std::move(pSurface), ptOrigin, rcClip));
}

HDC KivCreateSurfaceDC(std::shared_ptr<kiv::platform::Surface> pSurface, POINT ptOrigin, RECT rcClip,
                       const std::vector<RECT>& pieces) {
  using namespace kiv::platform;
  if (!pSurface) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return RegisterDC(std::make_shared<CDeviceContext>(std::move(pSurface), ptOrigin, rcClip, &pieces));
}

BOOL KivDeleteSurfaceDC(HDC hdc) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC || pDC->Kind() != DCKind::Surface) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return UnregisterHandle(reinterpret_cast<uintptr_t>(hdc)) ? TRUE : FALSE;
}

BOOL KivShowSurfaceDCAtOnce(HDC hdc, std::function<void(const RECT& rcSurface)> fnShow) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC || pDC->Kind() != DCKind::Surface) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  pDC->SetShowAtOnce(std::move(fnShow));
  return TRUE;
}
