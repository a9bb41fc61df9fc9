/*
 * Transfers the attributes that panels have in common from an XML element to a panel. Apply runs
 * the groups in a fixed order, and each group converts its text and calls the panel's setters.
 * Most groups skip what the element does not mention, but flags, blend info and surface type are
 * written on every run. A failing setter ends the run, leaving the earlier groups applied.
 */
#include "loader/element/KivUIPanelCommonAttributes.h"

#include <tinyxml.h>

#include <algorithm>

#include "bitmap/KivBlendInfo.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "platform/str/CrtParse.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

using Helper = CKivUIPanelLoadHelper;

CStringW WideAttribute(TiXmlElement* pElement, const char* psName) {
  // Attribute gives null for a missing name, and that null is passed on to the converter.
  return Helper::ConvertUtf8TextToString(pElement->Attribute(psName));
}

SIZE SizeAttribute(TiXmlElement* pElement, const char* psName) {
  // Sizes are written like points, so x becomes the width and y the height.
  const POINT pt = Helper::ConvertPointTextToValue(pElement->Attribute(psName));
  return SIZE{pt.x, pt.y};
}

// The fraction clamped to 0..1, as a byte truncated toward zero.
BYTE AlphaByte(double dAlpha) { return static_cast<BYTE>(std::clamp(dAlpha, 0.0, 1.0) * 255.0); }

}  // namespace

void CKivUIPanelCommonAttributes::Apply(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                                        IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  // The groups report failure by throwing and nothing is caught here, so the caller has to be
  // ready for exceptions.
  ApplyRect(pPanelElement, pTargetPanel);
  ApplyFlags(pPanelElement, pTargetPanel);
  if (const char* psBpp = pPanelElement->Attribute("offscreen-image-bpp"))
    KIV_ASSERT_HR(pTargetPanel->SetOffscreenImageBpp(KivAtoi(psBpp)),
                  u"pTargetPanel->SetOffscreenImageBpp() failed.[0x%08X]");
  ApplyMinMaxSize(pPanelElement, pTargetPanel);
  ApplyImages(pPanelElement, pResourceManager, pTargetPanel);
  ApplyBlendInfo(pPanelElement, pResourceManager, pTargetPanel);
  ApplyTexts(pPanelElement, pResourceManager, pTargetPanel);
}

void CKivUIPanelCommonAttributes::ApplyRect(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  const char* psPosition = pPanelElement->Attribute("position");
  const char* psSize = pPanelElement->Attribute("size");
  // One of the two is enough to replace the whole rectangle; the panel's current position or size
  // is not read back for the other.
  if (!psPosition && !psSize) return;
  const POINT pt = Helper::ConvertPointTextToValue(psPosition);
  const POINT size = Helper::ConvertPointTextToValue(psSize);
  // The far edges must fit the rectangle's 32-bit fields.
  RECT rc{pt.x, pt.y, 0, 0};
  // Position {10,20} with size {100,50} gives the rectangle {10,20,110,70}. An x of 2147483600
  // with a width of 100 does not fit and is refused. If the right edge overflows, the bottom is
  // not computed, but the check below then stops before the rectangle is used.
  const bool bOverflow =
      __builtin_add_overflow(pt.x, size.x, &rc.right) || __builtin_add_overflow(pt.y, size.y, &rc.bottom);
  KIV_ASSERT(!bOverflow, E_INVALIDARG, u"position {%d,%d} and size {%d,%d} overflow the rectangle.",
             static_cast<int>(pt.x), static_cast<int>(pt.y), static_cast<int>(size.x), static_cast<int>(size.y));
  KIV_ASSERT_HR(pTargetPanel->SetRect(&rc), u"pTargetPanel->SetRect() failed.[0x%08X]");
}

void CKivUIPanelCommonAttributes::ApplyFlags(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  using Setter = HRESULT (IKivUIPanel::*)(bool);
  // Ties an attribute to its present value and its setter, so a further flag needs just one more
  // row.
  struct SFlag {
    const char* psName;
    bool bCurrent;
    Setter pSetter;
  };
  // Every current value is taken before the first setter runs.
  const SFlag flags[] = {
      {"visible", pTargetPanel->GetVisible(), &IKivUIPanel::SetVisible},
      {"enable", pTargetPanel->GetEnable(), &IKivUIPanel::SetEnable},
      {"adjust-owner-panel", pTargetPanel->GetAdjustOwnerPanel(), &IKivUIPanel::SetAdjustOwnerPanel},
      {"has-offscreen-image", pTargetPanel->HasOffscreenImage(), &IKivUIPanel::SetHasOffscreenImage},
      {"overlapped", pTargetPanel->IsOverlapped(), &IKivUIPanel::SetOverlapped},
      {"inputable", pTargetPanel->GetInputable(), &IKivUIPanel::SetInputable},
  };
  // Every setter is called, even for a missing attribute, with the value taken above as the
  // fallback. If an earlier setter changes another flag as a side effect, that flag's own row
  // writes the old value back.
  for (int i = 0; i < static_cast<int>(std::size(flags)); ++i) {
    const bool bValue =
        Helper::ConvertBooleanTextToValue(WideAttribute(pPanelElement, flags[i].psName), flags[i].bCurrent);
    const HRESULT hrSet = (pTargetPanel->*flags[i].pSetter)(bValue);
    // The index in the message is the row in the table: 0 is visible and 5 is inputable.
    // Reordering the rows changes what a logged number means.
    KIV_ASSERT(SUCCEEDED(hrSet), hrSet, u"pTargetPanel->SetFlag( %d ) failed.[0x%08X]", i, hrSet);
  }
}

void CKivUIPanelCommonAttributes::ApplyMinMaxSize(TiXmlElement* pPanelElement, IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  const bool bMin = pPanelElement->Attribute("min-size") != nullptr;
  const bool bMax = pPanelElement->Attribute("max-size") != nullptr;
  if (!bMin && !bMax) return;
  // These values count only where GetMinMaxSize succeeds without writing its own.
  SIZE minSize{0, 0}, maxSize{2147483647, 2147483647};
  // The panel takes both limits in one call, so the one the element does not give is read back
  // first. With a current minimum of {50,50} and a new maximum of {300,200}, the setter gets
  // {50,50} and {300,200}. The two are not compared here.
  KIV_ASSERT_HR(pTargetPanel->GetMinMaxSize(&minSize, &maxSize), u"pTargetPanel->GetMinMaxSize() failed.[0x%08X]");
  if (bMin) minSize = SizeAttribute(pPanelElement, "min-size");
  if (bMax) maxSize = SizeAttribute(pPanelElement, "max-size");
  KIV_ASSERT_HR(pTargetPanel->SetMinMaxSize(&minSize, &maxSize), u"pTargetPanel->SetMinMaxSize() failed.[0x%08X]");
}

void CKivUIPanelCommonAttributes::ApplyImages(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                                              IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  // A missing attribute leaves the panel's background colour alone instead of setting it to 0.
  if (const char* psColor = pPanelElement->Attribute("background-color")) {
    DWORD color = 0;
    Helper::StringToColor(psColor, pResourceManager, &color);
    KIV_ASSERT_HR(pTargetPanel->SetBackgroundColor(&color), u"pTargetPanel->SetBackgroundColor() failed.[0x%08X]");
  }
  std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pInfo;
  if (const char* psImage = pPanelElement->Attribute("background-image")) {
    // Images are looked up by name, so the resource manager must not be null and must know the
    // image before the panel is read.
    KIV_ASSERT_HR(pResourceManager->GetImageInfo(psImage, &pInfo), u"pResourceManager->GetImageInfo() failed.[0x%08X]");
    // A lookup can report success and still give no info, so this check has to stand before the
    // members are used.
    KIV_ASSERT(pInfo, E_UNEXPECTED, u"pImageInfo is null.");
    KIV_ASSERT_HR(pTargetPanel->SetBackgroundImage(pInfo->m_pImageStream, &pInfo->m_rcImage, &pInfo->m_rcClient),
                  u"pTargetPanel->SetBackgroundImage() failed.[0x%08X]");
  }
  if (const char* psImage = pPanelElement->Attribute("frame-image")) {
    KIV_ASSERT_HR(pResourceManager->GetImageInfo(psImage, &pInfo), u"pResourceManager->GetImageInfo() failed.[0x%08X]");
    KIV_ASSERT(pInfo, E_UNEXPECTED, u"pImageInfo is null.");
    KIV_ASSERT_HR(pTargetPanel->SetFrameImage(pInfo->m_pImageStream, &pInfo->m_rcImage, &pInfo->m_rcClient),
                  u"pTargetPanel->SetFrameImage() failed.[0x%08X]");
  }
}

void CKivUIPanelCommonAttributes::ApplyBlendInfo(TiXmlElement* pPanelElement,
                                                 IKivUIPanelResourceManager* pResourceManager,
                                                 IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  // Built from scratch, not from the panel's current blend info, so applying an element without
  // blend attributes replaces settings made earlier.
  Bitmap::BlendInfo info{};
  info.m_eBlendOperation = static_cast<Bitmap::BlendOperation>(
      Helper::ConvertBlendOperationToValue(WideAttribute(pPanelElement, "blend-operator")));
  // AlphaByte maps 1.0 to 255 and 0.5 to 127, since 127.5 is cut, not rounded; 1.5 is clamped and
  // gives 255.
  info.m_nAlpha = AlphaByte(Helper::ConvertDoubleTextToValue(WideAttribute(pPanelElement, "blend-alpha"), 1.0));
  info.m_MaskColor = 0;
  Helper::StringToColor(pPanelElement->Attribute("blend-mask-color32"), pResourceManager, &info.m_MaskColor);
  KIV_ASSERT_HR(pTargetPanel->SetBlendInfo(&info), u"pTargetPanel->SetBlendInfo() failed.[0x%08X]");
}

void CKivUIPanelCommonAttributes::ApplyTexts(TiXmlElement* pPanelElement, IKivUIPanelResourceManager* pResourceManager,
                                             IKivUIPanel* pTargetPanel) {
  KIV_FUNCTION(CKivUIPanelLoader, LoadPanelBasicProperties);
  if (const char* psFontName = pPanelElement->Attribute("font-name"))
    KIV_ASSERT_HR(pTargetPanel->SetFontName(psFontName), u"pTargetPanel->SetFontName() failed.[0x%08X]");
  if (const char* psText = pPanelElement->Attribute("text")) {
    // The text goes through the resource manager first, so the panel receives the resolved string
    // and not the raw attribute.
    const CStringW sText = Helper::ResolveResourceText(psText, pResourceManager);
    KIV_ASSERT_HR(pTargetPanel->SetText(sText), u"pTargetPanel->SetText() failed.[0x%08X]");
  }
  // There is no test for a missing attribute here: whatever the converter returns for it is set,
  // replacing the panel's earlier surface type.
  const int nSurfaceType = Helper::ConvertHitTestTextToValue(WideAttribute(pPanelElement, "surface-type"));
  KIV_ASSERT_HR(pTargetPanel->SetSurfaceType(nSurfaceType), u"pTargetPanel->SetSurfaceType() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
