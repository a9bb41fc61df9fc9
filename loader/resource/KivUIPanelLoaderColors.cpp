// CKivUIPanelLoader: the ColorList of a resource section. A colour's four
// fractions become the bytes blue, green, red, alpha in memory; without
// "alpha" it is fully transparent.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/resource/KivUIResourceAttributes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// The same conversion as a colour text's "{r,g,b,a}" components.
DWORD ComponentByte(TiXmlElement* pColorElement, const char* psName) {
  return LoadHelper::FractionByte(CKivUIPanelLoadHelper::ConvertDoubleTextToValue(
      CKivUIPanelLoadHelper::ConvertUtf8TextToString(pColorElement->Attribute(psName)), 0.0));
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
