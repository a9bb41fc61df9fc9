// CKivUIBasicControlFactory: the creator of the "InputPanel" element, its
// modes and its "Detail" list of frame images.
#include <tinyxml.h>

#include <memory>

#include "controls/IKivUIInput.h"
#include "diagnostics/KivMethod.h"
#include "loader/element/KivUIXmlChildren.h"
#include "loader/factory/KivUIBasicControlFactory.h"
#include "loader/factory/KivUIControlCreator.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Builds an input panel from its XML element: RunControlCreator is given SInputCreator, whose
// ReadDetail applies the text format, the help text, the modes and then the images. Format and
// help text are touched only when their attributes are present, while the modes are set every
// time. ResolveHelpText decides whether the help text is a resource name or plain text, ReadModes
// works from a table of setters, and ReadImages walks the nested image elements.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIBasicControlFactory");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr const WCHAR* kCreateInputPanel = u"Kiv::UX::UI::Panel::CKivUIBasicControlFactory::CreateInputPanel";

// As the loader's resource texts, except that a string name the manager
// does not know gives no text at all (null), which the input refuses.
const WCHAR* ResolveHelpText(const char* psText, IKivUIPanelResourceManager* pResourceManager, CStringW* psHolder) {
  // A single leading '@' marks a string name. "@title" asks the manager for "title", while
  // "@@title" fails this test and goes to the general helper. "@@" alone has nothing after the
  // second sign, so it counts as a name and asks for "@". Without a manager a name gives null.
  if (psText[0] == '@' && !(psText[1] == '@' && psText[2] != '\0'))
    return pResourceManager ? pResourceManager->GetString(psText + 1) : nullptr;
  *psHolder = CKivUIPanelLoadHelper::ResolveResourceText(psText, pResourceManager);
  // The returned pointer leads into the caller's holder, so it is valid only while that string
  // lives and stays unchanged. On the string name route above the holder is left untouched.
  return *psHolder;
}

// The boolean modes, each applied also when its attribute is absent.
struct SInputMode {
  const char* psAttribute;
  // Handed to the boolean conversion as the fallback value, so a new row must state the value
  // wanted when the XML says nothing.
  bool bDefault;
  HRESULT (IKivUIInput::*pSetter)(BOOL);
};
constexpr SInputMode kInputModes[] = {
    {"password", false, &IKivUIInput::SetPassword},
    {"want-return", false, &IKivUIInput::SetWantReturn},
};

void ReadModes(TiXmlElement* pPanelElement, IKivUIInput* pPanel) {
  KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateInputPanel);
  // Serves only the failure text, where rows count from 0: row 0 is "password" and row 1 is
  // "want-return".
  int nIndex = 0;
  for (const auto& mode : kInputModes) {
    const CStringW sValue = CKivUIPanelLoadHelper::ConvertUtf8TextToString(pPanelElement->Attribute(mode.psAttribute));
    const bool bValue = CKivUIPanelLoadHelper::ConvertBooleanTextToValue(sValue, mode.bDefault);
    // Runs for each row without a test for the attribute, so a value the panel held before is
    // overwritten.
    const HRESULT hrSet = (pPanel->*mode.pSetter)(bValue ? TRUE : FALSE);
    KIV_ASSERT(SUCCEEDED(hrSet), hrSet, u"The setter of row %d failed.[0x%08X]", nIndex, hrSet);
    ++nIndex;
  }
}

// Only the first "Detail" counts; each "ImageInfo" in it (any letter case)
// is applied in turn, the last one staying.
void ReadImages(TiXmlElement* pPanelElement, IKivUIInput* pPanel) {
  KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kCreateInputPanel);
  TiXmlElement* pDetail = pPanelElement->FirstChildElement("Detail");
  if (!pDetail) return;
  CKivUIXmlChildren::ForEachNoCase(pDetail, "ImageInfo", [&](TiXmlElement* pImageInfo) {
    // The third image is "input" here, where a button has "down". All four are alike in type, so
    // their order is not checked by the compiler.
    KIV_ASSERT_HR(pPanel->SetImage(AttributeOrEmpty(pImageInfo, "normal"), AttributeOrEmpty(pImageInfo, "hot"),
                                   AttributeOrEmpty(pImageInfo, "input"), AttributeOrEmpty(pImageInfo, "disable")),
                  u"pPanel->SetImage() failed.[0x%08X]");
  });
}

struct SInputCreator {
  using Interface = IKivUIInput;
  static constexpr const WCHAR* kFunction = kCreateInputPanel;
  static constexpr const char* kClassName = "CKivUIInput";
  static constexpr const WCHAR* kCreateFailed =
      u"pSystemObject->CreatePanel( \"CKivUIInput\", \"%hs\" ) failed.[0x%08X]";
  static constexpr const WCHAR* kBasicPropertiesFailed = u"pDefaultLoader->LoadPanelBasicProperties() failed.[0x%08X]";
  static constexpr const WCHAR* kChildPanelsFailed = u"pLoader->LoadChildPanels() failed.[0x%08X]";

  static void ReadDetail(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject, IKivUIInput* pPanel,
                         IKivUIPanelLoader*) {
    KIV_FUNCTION_NAMED(u"CKivUIBasicControlFactory", kFunction);
    std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
    KIV_ASSERT_HR(pSystemObject->GetResourceManager(&pResourceManager),
                  u"pSystemObject->GetResourceManager() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("text-format"))
      KIV_ASSERT_HR(pPanel->SetTextFormat(CKivUIPanelLoadHelper::ConvertTextFormatTextToValue(psValue)),
                    u"pPanel->SetTextFormat() failed.[0x%08X]");
    if (const char* psValue = pPanelElement->Attribute("help-text")) {
      // Declared outside the call because the resolved text may point into it and has to last
      // until SetHelpText returns.
      CStringW sHolder;
      KIV_ASSERT_HR(pPanel->SetHelpText(ResolveHelpText(psValue, pResourceManager.get(), &sHolder)),
                    u"pPanel->SetHelpText() failed.[0x%08X]");
    }
    ReadModes(pPanelElement, pPanel);
    ReadImages(pPanelElement, pPanel);
  }
};

}  // namespace

HRESULT CKivUIBasicControlFactory::CreateInputPanel(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                                                    std::shared_ptr<IKivUIPanel>* ppPanel, IKivUIPanelLoader* pLoader) {
  return RunControlCreator<SInputCreator>(pPanelElement, pSystemObject, ppPanel, pLoader);
}

}  // namespace Kiv::UX::UI::Panel
