// CKivUIPanelLoader: the ColorList of a resource section. A colour's four
// fractions become the bytes blue, green, red, alpha in memory; without
// "alpha" it is fully transparent.
#include <tinyxml.h>

#include <cmath>
#include <cstdint>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/resource/KivUIResourceAttributes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// The fraction times 255 truncated toward zero, its low 8 bits; values too
// large for any integer keep none.
DWORD ComponentByte(TiXmlElement* pColorElement, const char* psName) {
  const double dValue = CKivUIPanelLoadHelper::ConvertDoubleTextToValue(
                            CKivUIPanelLoadHelper::ConvertUtf8TextToString(pColorElement->Attribute(psName)), 0.0) *
                        255.0;
  if (!(std::fabs(dValue) < 9.0e18)) return 0;
  return static_cast<DWORD>(static_cast<uint64_t>(static_cast<int64_t>(dValue)) & 0xFFu);
}

}  // namespace

HRESULT CKivUIPanelLoader::LoadColorList(TiXmlElement* pColorListElement,
                                         IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadColorList);
  try {
    KIV_ASSERT_POINTER(pColorListElement);
    KIV_ASSERT_POINTER(pResourceManager);
    CKivUIXmlChildren::ForEachFromFirst(pColorListElement, "Color", [&](TiXmlElement* pColorElement) {
      const char* psName = CKivUIResourceAttributes::Required(pColorElement, "name", u"pColorElement", kivFunction_);
      const DWORD color = ComponentByte(pColorElement, "blue") | ComponentByte(pColorElement, "green") << 8 |
                          ComponentByte(pColorElement, "red") << 16 | ComponentByte(pColorElement, "alpha") << 24;
      KIV_ASSERT_HR(pResourceManager->SetColor(psName, &color), u"pResourceManager->SetColor() failed.[0x%08X]");
    });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
