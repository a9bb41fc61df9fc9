#include "platform/text/DrawText.h"

#include <string_view>

#include "platform/base/Errors.h"
#include "platform/base/Utf.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/DrawTextCore.h"
#include "platform/text/FontObject.h"
#include "platform/text/Fonts.h"
#include "platform/text/RenderTarget.h"

int DrawTextW(HDC hdc, LPCWSTR lpchText, int nCount, LPRECT lprc, UINT format) {
  using namespace kiv::platform;
  auto pDC = FindDC(hdc);
  if (!pDC) return 0;
  if (!lprc || nCount < -1 || (!lpchText && nCount != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t length = nCount == -1 ? WideLength(lpchText) : static_cast<size_t>(nCount);
  text::FontObject* font = text::ResolveFont(pDC->Font());
  if (!font) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  const text::RenderTarget target = text::TargetOf(*pDC);
  return text::DrawTextOnTarget(&target, *font, std::u16string_view(lpchText ? lpchText : u"", length), lprc, format);
}
