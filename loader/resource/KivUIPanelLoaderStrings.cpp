// CKivUIPanelLoader: the StringList of a resource section: texts written in
// the file, or string resources of the loader's module by id.
#include <tinyxml.h>

#include "diagnostics/KivMethod.h"
#include "loader/core/KivUIPanelLoader.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/resource/KivUIResourceAttributes.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "platform/Res.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// The module's string of that id; a missing one is thrown as E_UNEXPECTED.
CStringW LoadModuleString(HMODULE hModule, UINT nId) {
  // Records from this helper carry LoadStringList's name.
  KIV_FUNCTION(CKivUIPanelLoader, LoadStringList);
  const WCHAR* pcsText = nullptr;
  // With a buffer size of 0, LoadStringW copies nothing: it stores a pointer to the module's
  // read-only text in pcsText and returns the length. That spares a buffer and any limit on the
  // text's length.
  const int nLength = LoadStringW(hModule, nId, reinterpret_cast<LPWSTR>(&pcsText), 0);
  // An empty string resource also has length 0 and is thrown like a missing one.
  if (nLength <= 0 || !pcsText) KIV_THROW_EXCEPTION(E_UNEXPECTED, u"sValue.LoadString( %u ) failed.", nId);
  // Resource strings need not end in a null, so the length has to be passed.
  return CStringW(pcsText, nLength);
}

}  // namespace

// Each String element yields its text by "type" and is entered under its name. The first failure
// ends the list, and strings entered earlier stay.
HRESULT CKivUIPanelLoader::LoadStringList(TiXmlElement* pStringListElement,
                                          IKivUIPanelResourceManager* pResourceManager) {
  KIV_METHOD(CKivUIPanelLoader, LoadStringList);
  try {
    KIV_ASSERT_POINTER(pStringListElement);
    KIV_ASSERT_POINTER(pResourceManager);
    using Attributes = CKivUIResourceAttributes;
    CKivUIXmlChildren::ForEachFromFirst(pStringListElement, "String", [&](TiXmlElement* pStringElement) {
      const char* psName = Attributes::Required(pStringElement, "name", u"pStringElement", kivFunction_);
      const char* psType = Attributes::Required(pStringElement, "type", u"pStringElement", kivFunction_);
      CStringW sValue;
      if (Attributes::TypeIs(psType, "direct")) {
        sValue = CKivUIPanelLoadHelper::ConvertUtf8TextToString(
            Attributes::Required(pStringElement, "value", u"pStringElement", kivFunction_));
      } else if (Attributes::TypeIs(psType, "resource-id")) {
        const char* psId = Attributes::Required(pStringElement, "resource-id", u"pStringElement", kivFunction_);
        // The id is resolved through the resource manager first, and the resulting number then
        // selects the string in the loader's default module.
        sValue = LoadModuleString(m_hDefaultResource, Attributes::ResourceId(psId, pResourceManager, kivFunction_));
      } else {
        // An unknown type fails the list here, whereas LoadImageStream answers one with a null
        // stream.
        KIV_THROW_EXCEPTION(E_UNEXPECTED, u"unknown type.");
      }
      KIV_ASSERT_HR(pResourceManager->SetString(psName, sValue), u"pResourceManager->SetString() failed.[0x%08X]");
    });
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
