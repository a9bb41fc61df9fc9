// CKivUILabel: construction, the settings, the label's own property keys and
// its share of the state events.
#include "controls/label/KivUILabel.h"

#include <utility>

#include "controls/label/KivUIStateProperties.h"
#include "diagnostics/KivMethod.h"
#include "panel/event/PanelEvents.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"

// Holds the label's text settings and feeds them from property sets. Setters store a value and ask
// for a repaint; the drawing code reads the stored values later. When a state event arrives,
// NotifyEvent looks up the matching property set, sends it through SetProperties to the same
// setters and then passes the event to the inner panel.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUILabel");

namespace Kiv::UX::UI::Panel {

CKivUILabel::CKivUILabel(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {}

CKivUILabel::~CKivUILabel() = default;

// The value is stored as given and only translated to DrawText flags when the label is drawn or
// measured. A failed repaint request is just logged as a warning, since the setting itself has
// been taken.
HRESULT CKivUILabel::SetTextFormat(UINT nTextFormat) {
  KIV_METHOD(CKivUILabel, SetTextFormat);
  m_nTextFormat = nTextFormat;
  KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
  hr = S_OK;
  return hr;
}

HRESULT CKivUILabel::GetTextFormat(UINT* pnTextFormat) {
  KIV_METHOD(CKivUILabel, GetTextFormat);
  try {
    KIV_ASSERT_POINTER(pnTextFormat);
    *pnTextFormat = m_nTextFormat;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILabel::SetTextStartingPoint(UINT nTextStartingPoint) {
  KIV_METHOD(CKivUILabel, SetTextStartingPoint);
  m_nTextStartingPoint = nTextStartingPoint;
  KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
  hr = S_OK;
  return hr;
}

HRESULT CKivUILabel::GetTextStartingPoint(UINT* pnTextStartingPoint) {
  KIV_METHOD(CKivUILabel, GetTextStartingPoint);
  try {
    KIV_ASSERT_POINTER(pnTextStartingPoint);
    *pnTextStartingPoint = m_nTextStartingPoint;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Null is stored as an empty name. The name is resolved to a colour on each drawing, so an unknown
// one is not noticed here.
HRESULT CKivUILabel::SetTextColorName(const char* psColorName) {
  KIV_METHOD(CKivUILabel, SetTextColorName);
  try {
    m_sTextColorName = psColorName ? psColorName : "";
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The four members are distances inward from the edges, not a rectangle: {4, 2, 4, 2} takes 4
// pixels off left and right and 2 off top and bottom.
HRESULT CKivUILabel::SetTextMargin(const RECT* prcMargin) {
  KIV_METHOD(CKivUILabel, SetTextMargin);
  try {
    KIV_ASSERT_POINTER(prcMargin);
    m_TextMargin = *prcMargin;
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUILabel::GetTextMargin(RECT* prcMargin) {
  KIV_METHOD(CKivUILabel, GetTextMargin);
  try {
    KIV_ASSERT_POINTER(prcMargin);
    *prcMargin = m_TextMargin;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// Keys not listed here are skipped without an error, because the set may also carry keys of the
// base panel. A failing setter ends the loop, and the values applied before it stay in place.
HRESULT CKivUILabel::SetProperties(const PropertyMap& properties) {
  KIV_METHOD(CKivUILabel, SetProperties);
  try {
    for (const auto& [sKey, sValue] : properties) {
      // The conversion helpers and the colour name take narrow text, while the map's values are
      // converted here first.
      const CStringA sNarrow(sValue);
      if (sKey == "text-format")
        KIV_ASSERT_HR(SetTextFormat(CKivUIPanelLoadHelper::ConvertTextFormatTextToValue(sNarrow)),
                      u"SetTextFormat() failed.[0x%08X]");
      else if (sKey == "text-starting-position")
        KIV_ASSERT_HR(SetTextStartingPoint(CKivUIPanelLoadHelper::ConvertTextStartingPositionTextToValue(sNarrow)),
                      u"SetTextStartingPoint() failed.[0x%08X]");
      else if (sKey == "text-color-name")
        KIV_ASSERT_HR(SetTextColorName(sNarrow), u"SetTextColorName() failed.[0x%08X]");
      else if (sKey == "text-margin") {
        const RECT rcMargin = CKivUIPanelLoadHelper::ConvertRectTextToValue(sNarrow);
        KIV_ASSERT_HR(SetTextMargin(&rcMargin), u"pPanel->SetTextMargin() failed.[0x%08X]");
      }
    }
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// The label's keys go first; whatever they report, the inner panel then
// applies the base keys of the same set and routes the event.
HRESULT CKivUILabel::NotifyEvent(CPanelEvent* pEvent) {
  KIV_METHOD(CKivUILabel, NotifyEvent);
  try {
    KIV_ASSERT_POINTER(pEvent);
    try {
      PropertyMap properties;
      // Any result other than S_OK means there are no properties to apply, and the settings stay
      // as they are.
      if (CKivUIStateProperties::Find(this, pEvent, &properties) == S_OK)
        KIV_ASSERT_HR(SetProperties(properties), u"SetProperties() failed.[0x%08X]");
    } catch (const CKivException&) {
    }
    // The caller gets the inner panel's result; a failure among the label's own keys does not show
    // in it.
    hr = m_pInner->NotifyEvent(pEvent);
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
