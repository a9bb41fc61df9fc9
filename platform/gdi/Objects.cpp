// Creation of brushes and pens, and the functions common to every object.

#include "platform/gdi/Objects.h"

#include <cstring>

#include "platform/base/Errors.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Pen.h"

namespace kiv::platform {
namespace {

template <typename T>
int DescribeAs(const T& value, int cb, void* pv) {
  if (!pv) return sizeof(T);
  if (cb < static_cast<int>(sizeof(T))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(pv, &value, sizeof(T));
  return sizeof(T);
}

}  // namespace

int CGdiBrush::Describe(int cb, void* pv) const { return DescribeAs(m_LogBrush, cb, pv); }
int CGdiPen::Describe(int cb, void* pv) const { return DescribeAs(m_LogPen, cb, pv); }

}  // namespace kiv::platform

HBRUSH CreateSolidBrush(COLORREF color) {
  using namespace kiv::platform;
  return static_cast<HBRUSH>(RegisterGdiObject(std::make_shared<CGdiBrush>(LOGBRUSH{BS_SOLID, color, 0})));
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  using namespace kiv::platform;
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const LOGPEN lp{static_cast<UINT>(iStyle), POINT{cWidth, 0}, color};
  return static_cast<HPEN>(RegisterGdiObject(std::make_shared<CGdiPen>(lp)));
}

BOOL DeleteObject(HGDIOBJ ho) {
  using namespace kiv::platform;
  auto pObject = FindGdiObject(ho);
  if (!pObject) return FALSE;
  if (pObject->IsStock()) return TRUE;
  if (!pObject->TryMarkDeleted()) {
    SetLastError(ERROR_INVALID_PARAMETER);  // still selected into a DC: kept
    return FALSE;
  }
  return UnregisterHandle(reinterpret_cast<uintptr_t>(ho)) ? TRUE : FALSE;
}

int GetObjectW(HANDLE h, int c, LPVOID pv) {
  using namespace kiv::platform;
  auto pObject = FindGdiObject(h);
  if (!pObject) return 0;
  if (pv && c <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return pObject->Describe(c, pv);
}

DWORD GetObjectType(HGDIOBJ h) {
  using namespace kiv::platform;
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (auto pDC = HandleCast<CDeviceContext>(h, HandleKind::DC))
    return pDC->Kind() == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
  auto pObject = FindGdiObject(h);
  return pObject ? pObject->ObjectType() : 0;
}
