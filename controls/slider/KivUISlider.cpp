// CKivUISlider: construction, the range, page and position, and the placing
// and replacement of the drag bar.
#include "controls/slider/KivUISlider.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/KivUIPanelDefines.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUISlider");

namespace Kiv::UX::UI::Panel {

CKivUISlider::CKivUISlider(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eSliderType)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId), m_eSliderType(eSliderType) {}

CKivUISlider::~CKivUISlider() = default;

HRESULT CKivUISlider::Initialize() {
  KIV_METHOD(CKivUISlider, Initialize);
  try {
    KIV_ASSERT_HR(SetInputable(false), u"SetInputable() failed.[0x%08X]");
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(
        pSystemObject->CreatePanel(pSystemObject->RegisterPanelName("slider.dragbar"), "CKivUIButton", "", &pPanel),
        u"pSystemObject->CreatePanel() failed.[0x%08X]");
    m_pDragBar = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
    KIV_ASSERT_MEMBER(m_pDragBar);
    KIV_ASSERT_HR(Add(m_pDragBar), u"Add() failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

int CKivUISlider::AxisLength() {
  KIV_FUNCTION(CKivUISlider, UpdateUI);
  RECT rc;
  KIV_ASSERT_HR(GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
  if (m_eSliderType == SLIDER_TYPE_HORIZONTAL) return rc.right - rc.left;
  if (m_eSliderType == SLIDER_TYPE_VERTICAL) return rc.bottom - rc.top;
  return 0;
}

RECT CKivUISlider::AxisRect(int nStart, int nLength) {
  RECT rc = {0, 0, 0, 0};
  if (FAILED(GetClientRect(&rc))) return {0, 0, 0, 0};
  const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
  if (m_eSliderType == SLIDER_TYPE_HORIZONTAL) return {nStart, 0, nStart + nLength, nHeight};
  if (m_eSliderType == SLIDER_TYPE_VERTICAL) return {0, nStart, nWidth, nStart + nLength};
  return {0, 0, 0, 0};
}

int CKivUISlider::Along(const POINT& pt) const { return m_eSliderType == SLIDER_TYPE_HORIZONTAL ? pt.x : pt.y; }

long long CKivUISlider::MaxPosition() const { return static_cast<long long>(m_nMax) - m_nPage; }

void CKivUISlider::ClampPosition() {
  m_nPosition = static_cast<int>(std::clamp<long long>(m_nPosition, m_nMin, MaxPosition()));
}

// A slider not longer than its bar keeps the bar at the start.
HRESULT CKivUISlider::UpdateUI() {
  KIV_METHOD(CKivUISlider, UpdateUI);
  try {
    KIV_ASSERT_MEMBER(m_pDragBar);
    const long long nLength = AxisLength();
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    long long nOffset = 0;
    if (nRange != 0 && nLength > m_nDragBarLength)
      nOffset = static_cast<long long>(static_cast<double>(static_cast<long long>(m_nPosition) - m_nMin) *
                                       static_cast<double>(nLength - m_nDragBarLength) / static_cast<double>(nRange));
    const RECT rcBar = AxisRect(static_cast<int>(nOffset), m_nDragBarLength);
    m_pDragBar->SetRect(&rcBar);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

int CKivUISlider::ScrollBarHitTest(const POINT& pt) {
  KIV_FUNCTION(CKivUISlider, ScrollBarHitTest);
  if (!m_pDragBar) return 0;
  RECT rc;
  const HRESULT hrRect = m_pDragBar->GetRect(&rc);
  if (FAILED(hrRect)) {
    KIV_WARNING(u"m_pDragBar->GetRect() failed.[0x%08X]", hrRect);
    return 0;
  }
  const POINT ptLocal = {pt.x - rc.left, pt.y - rc.top};
  int nSurface = 0;
  std::shared_ptr<IKivUIPanel> pHit;
  const HRESULT hrHit = m_pDragBar->HitTest(&ptLocal, &nSurface, &pHit);
  if (FAILED(hrHit)) {
    KIV_WARNING(u"m_pDragBar->HitTest() failed.[0x%08X]", hrHit);
    return 0;
  }
  if (pHit && nSurface != SURFACETYPE_NONE) return 3;
  const POINT ptStart = {rc.left, rc.top}, ptEnd = {rc.right, rc.bottom};
  if (Along(pt) < Along(ptStart)) return 2;
  if (Along(pt) >= Along(ptEnd)) return 4;
  return 0;
}

HRESULT CKivUISlider::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUISlider, SetRect);
  try {
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

#define KIV_SLIDER_GET(method, type, value)    \
  HRESULT CKivUISlider::method(type* pValue) { \
    KIV_METHOD(CKivUISlider, method);          \
    try {                                      \
      KIV_ASSERT_POINTER(pValue);              \
      *pValue = static_cast<type>(value);      \
      hr = S_OK;                               \
    }                                          \
    KIV_CATCH(hr)                              \
    return hr;                                 \
  }

KIV_SLIDER_GET(GetSliderType, UINT, m_eSliderType)
KIV_SLIDER_GET(GetPageSize, UINT, m_nPage)
KIV_SLIDER_GET(GetPosition, int, m_nPosition)

#undef KIV_SLIDER_GET

HRESULT CKivUISlider::GetMinMax(int* pnMin, int* pnMax) {
  KIV_METHOD(CKivUISlider, GetMinMax);
  try {
    KIV_ASSERT_POINTER(pnMin);
    KIV_ASSERT_POINTER(pnMax);
    *pnMin = m_nMin;
    *pnMax = m_nMax;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUISlider::SetMinMax(int nMin, int nMax) {
  KIV_METHOD(CKivUISlider, SetMinMax);
  try {
    KIV_ASSERT(nMin <= nMax, E_INVALIDARG, u"nMin > nMax");
    m_nMin = nMin;
    m_nMax = nMax;
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    if (nRange < m_nPage) m_nPage = static_cast<int>(nRange);
    ClampPosition();
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUISlider::SetPageSize(UINT nPageSize) {
  KIV_METHOD(CKivUISlider, SetPageSize);
  try {
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    KIV_ASSERT(nPageSize <= nRange && nPageSize <= static_cast<UINT>(INT_MAX), E_INVALIDARG,
               u"nPageSize > m_nMax - m_nMin");
    m_nPage = static_cast<int>(nPageSize);
    ClampPosition();
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// One range for every caller: [min, max - page].
HRESULT CKivUISlider::SetPosition(int nPosition) {
  KIV_METHOD(CKivUISlider, SetPosition);
  try {
    KIV_ASSERT(nPosition >= m_nMin && nPosition <= MaxPosition(), E_INVALIDARG, u"nPos is out of range.");
    if (nPosition == m_nPosition) return hr = S_OK;
    m_nPosition = nPosition;
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    CPanelEvent_SliderPositionChanged event(this, m_nPosition);
    NotifyEvent(&event);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// An empty bar is refused before the old one goes.
HRESULT CKivUISlider::SetDragBar(std::shared_ptr<IKivUIButton> pButton) {
  KIV_METHOD(CKivUISlider, SetDragBar);
  try {
    KIV_ASSERT_POINTER(pButton);
    if (m_pDragBar) KIV_ASSERT_HR(Remove(m_pDragBar.get()), u"Remove( m_pDragBar ) failed.[0x%08X]");
    m_pDragBar = std::move(pButton);
    KIV_ASSERT_HR(Add(m_pDragBar), u"Add( m_pDragBar ) failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
