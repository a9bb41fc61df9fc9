// CKivUIPanel: the keys of a property set other than the animation slots.
#include "panel/core/KivUIPanelPropertyKeys.h"

#include <cstring>

#include "diagnostics/KivMethod.h"
#include "panel/core/KivUIPanelRect.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "platform/Str.h"

// Maps key names to functions that read the value text and call one setter on the outer object.
// SetProperties asks Find for each key and calls what it returns; the current rectangle and limits
// come from the inner panel, while the changes go through pTarget. A failed setter throws, which
// ends the loop in SetProperties: keys applied before it stay applied and later ones are skipped.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");

namespace Kiv::UX::UI::Panel {

// Matches the whole key, case included, so "Size" finds nothing although "size" does. The table is
// searched first and the animation pattern last.
CKivUIPanel::PropertyKeys::Apply CKivUIPanel::PropertyKeys::Find(const CStringA& sKey) {
  static constexpr struct {
    const char* psKey;
    Apply pfnApply;
  } s_Keys[] = {
      {"position", &Position},
      {"size", &Size},
      {"visible", &Flag<0>},
      {"enable", &Flag<1>},
      {"adjust-owner-panel", &Flag<2>},
      {"has-offscreen-image", &Flag<3>},
      {"overlapped", &Flag<4>},
      {"inputable", &Flag<5>},
      {"offscreen-image-bpp", &OffscreenImageBpp},
      {"min-size", &MinSize},
      {"max-size", &MaxSize},
      {"background-color", &BackgroundColor},
      {"background-image", &BackgroundImage},
      {"font-name", &FontName},
      {"text", &Text},
      {"state", &State},
  };
  for (const auto& key : s_Keys)
    if (std::strcmp(sKey, key.psKey) == 0) return key.pfnApply;
  // "animation2" is in no row but passes the pattern. Null makes SetProperties skip the key
  // without an error.
  return IsAnimationKey(sKey) ? &Animation : nullptr;
}

namespace {

// A size is written like a point: its x becomes the width and its y the height.
SIZE SizeOf(const CStringW& sValue) {
  const POINT pt = CKivUIPanelLoadHelper::ConvertPointTextToValue(CStringA(sValue));
  return SIZE{pt.x, pt.y};
}

}  // namespace

void CKivUIPanel::PropertyKeys::Position(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  const POINT pt = CKivUIPanelLoadHelper::ConvertPointTextToValue(CStringA(sValue));
  const RECT& rc = context.self.m_rcRect;
  // Only the corner moves. With a rectangle of {10, 10, 110, 60}, the point 30, 40 gives {30, 40,
  // 130, 90}.
  const RECT rcNew = MakeRect(pt.x, pt.y, RectWidth(rc), RectHeight(rc));
  KIV_ASSERT_HR(context.pTarget->SetRect(&rcNew), u"pTarget->SetRect() failed.[0x%08X]");
}

void CKivUIPanel::PropertyKeys::Size(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  const SIZE sz = SizeOf(sValue);
  const RECT& rc = context.self.m_rcRect;
  // The corner stays and the far edges move: {30, 40, 130, 90} with a size of 200 by 20 becomes
  // {30, 40, 230, 60}. "position" sorts before "size", so a set with both keys has already moved
  // the panel here.
  const RECT rcNew = MakeRect(rc.left, rc.top, sz.cx, sz.cy);
  KIV_ASSERT_HR(context.pTarget->SetRect(&rcNew), u"pTarget->SetRect() failed.[0x%08X]");
}

// nRow indexes s_pfnSetters and must agree with the &Flag<n> entries in Find:
// "has-offscreen-image" uses Flag<3>, which is SetHasOffscreenImage. Reordering one table alone
// would send keys to the wrong setter. The call through a member pointer is still virtual, so a
// control's override runs.
template <int nRow>
void CKivUIPanel::PropertyKeys::Flag(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  using Setter = HRESULT (IKivUIPanel::*)(bool);
  static constexpr Setter s_pfnSetters[] = {&IKivUIPanel::SetVisible,          &IKivUIPanel::SetEnable,
                                            &IKivUIPanel::SetAdjustOwnerPanel, &IKivUIPanel::SetHasOffscreenImage,
                                            &IKivUIPanel::SetOverlapped,       &IKivUIPanel::SetInputable};
  const bool bValue = CKivUIPanelLoadHelper::ConvertBooleanTextToValue(sValue, false);
  const HRESULT hrSet = (context.pTarget->*s_pfnSetters[nRow])(bValue);
  KIV_ASSERT(SUCCEEDED(hrSet), hrSet, u"(pTarget->*s_pfnSetters[%d])() failed.[0x%08X]", nRow, hrSet);
}

void CKivUIPanel::PropertyKeys::OffscreenImageBpp(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  // Text without digits would read as 0 bits per pixel, which only fails
  // later, at the next creation of the offscreen image.
  int nWrapped = 0;
  KIV_ASSERT(StrToIntExW(sValue, STIF_DEFAULT, &nWrapped), E_INVALIDARG, u"\"%s\" is not a number of bits per pixel.",
             static_cast<const WCHAR*>(sValue));
  // The number is read again here; nWrapped only serves the check above.
  KIV_ASSERT_HR(context.pTarget->SetOffscreenImageBpp(_wtoi(sValue)),
                u"pTarget->SetOffscreenImageBpp() failed.[0x%08X]");
}

namespace {

// Replaces one of the panel's limits by the value and sets both.
void SetLimit(CKivUIPanel& self, IKivUIPanel* pTarget, const CStringW& sValue, bool bMaximum) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  // SetMinMaxSize takes both limits, so the current pair is read first and the other limit goes
  // back unchanged. "max-size" sorts before "min-size", so when a set holds both, the new maximum
  // is first set together with the old minimum.
  SIZE szMin = {}, szMax = {};
  KIV_ASSERT_HR(self.GetMinMaxSize(&szMin, &szMax), u"GetMinMaxSize() failed.[0x%08X]");
  (bMaximum ? szMax : szMin) = SizeOf(sValue);
  KIV_ASSERT_HR(pTarget->SetMinMaxSize(&szMin, &szMax), u"pTarget->SetMinMaxSize() failed.[0x%08X]");
}

}  // namespace

void CKivUIPanel::PropertyKeys::MinSize(const Context& context, const CStringA&, const CStringW& sValue) {
  SetLimit(context.self, context.pTarget, sValue, false);
}

void CKivUIPanel::PropertyKeys::MaxSize(const Context& context, const CStringA&, const CStringW& sValue) {
  SetLimit(context.self, context.pTarget, sValue, true);
}

void CKivUIPanel::PropertyKeys::BackgroundColor(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  DWORD color = 0;
  CKivUIPanelLoadHelper::StringToColor(CStringA(sValue), context.pResourceManager, &color);
  KIV_ASSERT_HR(context.pTarget->SetBackgroundColor(&color), u"pTarget->SetBackgroundColor() failed.[0x%08X]");
}

void CKivUIPanel::PropertyKeys::BackgroundImage(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  std::shared_ptr<IKivUIPanelResourceManager::FrameImageInfo> pInfo;
  KIV_ASSERT_HR(context.pResourceManager->GetImageInfo(CStringA(sValue), &pInfo),
                u"pResourceManager->GetImageInfo() failed.[0x%08X]");
  // The lookup can succeed without yielding an entry, and pInfo is dereferenced next.
  KIV_ASSERT(pInfo, E_UNEXPECTED, u"pImageInfo is null.");
  KIV_ASSERT_HR(context.pTarget->SetBackgroundImage(pInfo->m_pImageStream, &pInfo->m_rcImage, &pInfo->m_rcClient),
                u"pTarget->SetBackgroundImage() failed.[0x%08X]");
}

void CKivUIPanel::PropertyKeys::FontName(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  KIV_ASSERT_HR(context.pTarget->SetFontName(CStringA(sValue)), u"pTarget->SetFontName() failed.[0x%08X]");
}

void CKivUIPanel::PropertyKeys::Text(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  // Resolved before the call, so SetText receives the final text and not a reference to a
  // resource.
  const CStringW sText = CKivUIPanelLoadHelper::ResolveResourceText(sValue, context.pResourceManager);
  KIV_ASSERT_HR(context.pTarget->SetText(sText), u"pTarget->SetText() failed.[0x%08X]");
}

void CKivUIPanel::PropertyKeys::State(const Context& context, const CStringA&, const CStringW& sValue) {
  KIV_FUNCTION(CKivUIPanel, SetProperties);
  // This key may stand in a state's own property set, which nests another SetState. If that state
  // is already being applied, SetState fails and the throw here drops the rest of this set, such
  // as "text" and "visible".
  KIV_ASSERT_HR(context.pTarget->SetState(CStringA(sValue)), u"pTarget->SetState() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
