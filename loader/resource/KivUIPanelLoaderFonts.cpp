// CKivUIPanelLoader: the FontList of a resource section; the resource
// manager owns every font it creates.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/resource/KivUIFontDescription.h"
#include "loader/resource/KivUIResourceAttributes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "platform/Gdi.h"
#include "platform/base/LastError.h"
#include "platform/text/Fonts.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// Creates the GDI font of one Font element, or throws after a record under LoadFontList's name.
// The caller owns the handle until the resource manager accepts it.
HFONT CreateFontOf(TiXmlElement* pFontElement) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadFontList);
  const LOGFONTW lf = CKivUIFontDescription::Read(pFontElement);
  HFONT hFont = CreateFontIndirectW(&lf);
  if (!hFont) {
    // Taken at once after the failed call, before another API call can replace the thread's last
    // error.
    const HRESULT hrFont = kiv::platform::HResultOfLastError();
    KIV_THROW_EXCEPTION(hrFont, u"CreateFontIndirect() failed.[0x%08X]", hrFont);
  }
  return hFont;
}

}  // namespace

HRESULT CKivUIPanelLoader::LoadFontList(TiXmlElement* pFontListElement, IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadFontList);
  try {
    KIV_ASSERT_POINTER(pFontListElement);
    KIV_ASSERT_POINTER(pResourceManager);
    CKivUIXmlChildren::ForEachFromFirst(pFontListElement, "Font", [&](TiXmlElement* pFontElement) {
      // Read before the font is created, so that a Font refused for its name leaves no handle
      // behind.
      const char* psName = CKivUIResourceAttributes::Required(pFontElement, "name", u"pFontElement", kivFunction_);
      HFONT hFont = CreateFontOf(pFontElement);
      const HRESULT hrSet = pResourceManager->SetFont(psName, hFont, true);
      // The delete has to precede the assertion, which throws out of the lambda on the same
      // failure; after it the handle would leak. On success the handle must not be deleted here.
      if (FAILED(hrSet)) DeleteObject(hFont);  // the manager did not take it
      KIV_ASSERT_HR(hrSet, u"pResourceManager->SetFont() failed.[0x%08X]");
    });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
