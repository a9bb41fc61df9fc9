// Memory DCs, object selection and saved states.

#include "platform/base/Errors.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Clip.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

namespace kiv::platform {
namespace {

CGdiSelection* SlotFor(DCState& state, DWORD dwObjType) {
  switch (dwObjType) {
    case OBJ_BITMAP: return &state.bitmap;
    case OBJ_BRUSH: return &state.brush;
    case OBJ_PEN: return &state.pen;
    case OBJ_FONT: return &state.font;
    default: return nullptr;
  }
}

// Each slot holds objects of its own class only, so the drawing code can
// rely on what it finds there.
bool FitsSlot(const CGdiObject& object) {
  switch (object.ObjectType()) {
    case OBJ_BITMAP: return dynamic_cast<const CGdiBitmap*>(&object) != nullptr;
    case OBJ_BRUSH: return dynamic_cast<const CGdiBrush*>(&object) != nullptr;
    case OBJ_PEN: return dynamic_cast<const CGdiPen*>(&object) != nullptr;
    case OBJ_FONT: return dynamic_cast<const CGdiFont*>(&object) != nullptr;
    default: return false;
  }
}

}  // namespace
}  // namespace kiv::platform

HDC CreateCompatibleDC(HDC hdc) {
  using namespace kiv::platform;
  if (hdc && !FindDC(hdc)) return nullptr;
  return RegisterDC(std::make_shared<CDeviceContext>(DCKind::Memory));
}

BOOL DeleteDC(HDC hdc) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return FALSE;
  if (pDC->Kind() != DCKind::Memory) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return UnregisterHandle(reinterpret_cast<uintptr_t>(hdc)) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  auto pObject = pDC ? FindGdiObject(h) : nullptr;
  if (!pObject) return nullptr;
  if (pObject->ObjectType() == OBJ_REGION) {
    const int result = SelectClipRgn(hdc, static_cast<HRGN>(h));
    return result == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(result));
  }
  CGdiSelection* pSlot = SlotFor(pDC->State(), pObject->ObjectType());
  if (!pSlot || !FitsSlot(*pObject) || (pObject->ObjectType() == OBJ_BITMAP && pDC->Kind() != DCKind::Memory)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  CGdiSelection selection = CGdiSelection::Take(pObject, pDC.get());
  if (!selection) {
    SetLastError(ERROR_INVALID_PARAMETER);  // a bitmap held by another DC
    return nullptr;
  }
  HGDIOBJ hPrevious = pSlot->Handle();
  *pSlot = std::move(selection);
  return hPrevious;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return nullptr;
  CGdiSelection* pSlot = SlotFor(pDC->State(), type);
  if (!pSlot) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return pSlot->Handle();
}

int SaveDC(HDC hdc) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  return pDC ? pDC->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  return pDC && pDC->Restore(nSavedDC) ? TRUE : FALSE;
}
