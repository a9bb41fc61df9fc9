// CKivUIScrollBar: construction, the range, page, step and position, the
// placing of the three parts and their replacement.
#include "controls/scrollbar/KivUIScrollBar.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/KivUIPanelDefines.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIScrollBar");

namespace Kiv::UX::UI::Panel {

namespace {

struct SArrowImages {
  const WCHAR* psSet;
  const char* psNormal;
  const char* psHot;
  const char* psDown;
  const char* psDisable;
};

#define KIV_ARROW_IMAGES(dir)                                                                                      \
  {                                                                                                                \
    u"scroll.button." dir ".default", "scroll.button." dir ".normal.default", "scroll.button." dir ".hot.default", \
        "scroll.button." dir ".down.default", "scroll.button." dir ".disable.default"                              \
  }
// Button 1 and button 2 of each orientation.
constexpr SArrowImages kArrowImages[2][2] = {
    {KIV_ARROW_IMAGES("left"), KIV_ARROW_IMAGES("right")},
    {KIV_ARROW_IMAGES("up"), KIV_ARROW_IMAGES("down")},
};
#undef KIV_ARROW_IMAGES

void UseArrowImages(IKivUIButton* pButton, const SArrowImages& images) {
  pButton->SetImage(images.psSet, images.psNormal, images.psHot, images.psDown, images.psDisable);
  pButton->SetImageName(images.psSet);
}

}  // namespace

CKivUIScrollBar::CKivUIScrollBar(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId,
                                 UINT eScrollBarType)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId), m_eScrollBarType(eScrollBarType) {}

CKivUIScrollBar::~CKivUIScrollBar() = default;

HRESULT CKivUIScrollBar::CreatePart(IKivUIPanelSystemObject* pSystemObject, const char* psName,
                                    std::shared_ptr<IKivUIButton>* ppPart, const WCHAR* psNull) {
  KIV_METHOD(CKivUIScrollBar, Initialize);
  try {
    std::shared_ptr<IKivUIPanel> pPanel;
    KIV_ASSERT_HR(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName(psName), "CKivUIButton", "", &pPanel),
                  u"pSystemObject->CreatePanel() failed.[0x%08X]");
    *ppPart = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
    KIV_ASSERT(*ppPart, E_UNEXPECTED, psNull);
    KIV_ASSERT_HR(Add(*ppPart), u"Add() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::Initialize() {
  KIV_METHOD(CKivUIScrollBar, Initialize);
  try {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    KIV_ASSERT_HR(GetSystemObject(&pSystemObject), u"GetSystemObject() failed.[0x%08X]");
    KIV_ASSERT(pSystemObject, E_POINTER, u"pSystemObject is null.");
    KIV_ASSERT_HR(SetInputable(false), u"SetInputable() failed.[0x%08X]");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "scrollbar.button.1", &m_pButton1, u"m_pButton1 is null."),
                  u"CreatePart() failed.[0x%08X]");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "scrollbar.button.2", &m_pButton2, u"m_pButton2 is null."),
                  u"CreatePart() failed.[0x%08X]");
    KIV_ASSERT_HR(CreatePart(pSystemObject.get(), "scrollbar.dragbar", &m_pDragBar, u"m_pDragBar is null."),
                  u"CreatePart() failed.[0x%08X]");
    if (m_eScrollBarType > SCROLLBAR_TYPE_VERTICAL)
      KIV_THROW_EXCEPTION(E_UNEXPECTED, u"m_eScrollBarType(%u) is unknown.", m_eScrollBarType);
    UseArrowImages(m_pButton1.get(), kArrowImages[m_eScrollBarType][0]);
    UseArrowImages(m_pButton2.get(), kArrowImages[m_eScrollBarType][1]);
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- geometry --------------------------------------------------------------------

int CKivUIScrollBar::AxisLength() {
  KIV_FUNCTION(CKivUIScrollBar, UpdateUI);
  RECT rc;
  KIV_ASSERT_HR(GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
  if (m_eScrollBarType == SCROLLBAR_TYPE_HORIZONTAL) return rc.right - rc.left;
  if (m_eScrollBarType == SCROLLBAR_TYPE_VERTICAL) return rc.bottom - rc.top;
  return 0;
}

RECT CKivUIScrollBar::AxisRect(int nStart, int nLength) {
  RECT rc = {0, 0, 0, 0};
  if (FAILED(GetClientRect(&rc))) return {0, 0, 0, 0};
  const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
  if (m_eScrollBarType == SCROLLBAR_TYPE_HORIZONTAL) return {nStart, 0, nStart + nLength, nHeight};
  if (m_eScrollBarType == SCROLLBAR_TYPE_VERTICAL) return {0, nStart, nWidth, nStart + nLength};
  return {0, 0, 0, 0};
}

int CKivUIScrollBar::Along(const POINT& pt) const {
  return m_eScrollBarType == SCROLLBAR_TYPE_HORIZONTAL ? pt.x : pt.y;
}

long long CKivUIScrollBar::MaxPosition() const { return static_cast<long long>(m_nMax) - m_nPage; }

// Lengths and offsets in 64 bits: ranges near the ends of int overflow a
// 32-bit difference.
HRESULT CKivUIScrollBar::UpdateUI() {
  KIV_METHOD(CKivUIScrollBar, UpdateUI);
  try {
    KIV_ASSERT_MEMBER(m_pButton1);
    KIV_ASSERT_MEMBER(m_pButton2);
    KIV_ASSERT_MEMBER(m_pDragBar);
    const long long nLength = AxisLength();
    if (nLength > 2LL * m_nButtonSize + m_nMinDragBarLength) {
      if (!m_pDragBar->IsVisible()) m_pDragBar->SetVisible(true);
      const long long nTrack = nLength - 2LL * m_nButtonSize;
      const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
      long long nBar =
          nRange == 0 ? m_nMinDragBarLength : static_cast<long long>(static_cast<double>(m_nPage) * nTrack / nRange);
      nBar = std::max<long long>(nBar, m_nMinDragBarLength);
      const long long nOffset =
          nRange == m_nPage
              ? 0
              : static_cast<long long>(static_cast<double>(nTrack - nBar) *
                                       (static_cast<long long>(m_nPosition) - m_nMin) / (nRange - m_nPage));
      const RECT rcBar = AxisRect(static_cast<int>(m_nButtonSize + nOffset), static_cast<int>(nBar));
      m_pDragBar->SetRect(&rcBar);
    } else if (m_pDragBar->IsVisible()) {
      m_pDragBar->SetVisible(false);
    }
    const RECT rcButton1 = AxisRect(0, m_nButtonSize);
    m_pButton1->SetRect(&rcButton1);
    const RECT rcButton2 = AxisRect(static_cast<int>(nLength - m_nButtonSize), m_nButtonSize);
    m_pButton2->SetRect(&rcButton2);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

int CKivUIScrollBar::ScrollBarHitTest(const POINT& pt) {
  KIV_FUNCTION(CKivUIScrollBar, ScrollBarHitTest);
  struct SPart {
    IKivUIButton* pButton;
    int nPart;
    const WCHAR* psRectFailed;
    const WCHAR* psHitFailed;
  };
  const SPart parts[] = {
      {m_pButton1.get(), SCROLLBAR_PART_BUTTON1, u"m_pButton1->GetRect() failed.[0x%08X]",
       u"m_pButton1->HitTest() failed.[0x%08X]"},
      {m_pDragBar.get(), SCROLLBAR_PART_DRAGBAR, u"m_pDragBar->GetRect() failed.[0x%08X]",
       u"m_pDragBar->HitTest() failed.[0x%08X]"},
      {m_pButton2.get(), SCROLLBAR_PART_BUTTON2, u"m_pButton2->GetRect() failed.[0x%08X]",
       u"m_pButton2->HitTest() failed.[0x%08X]"},
  };
  RECT rcBar = {0, 0, 0, 0};
  try {
    for (const auto& part : parts) {
      if (!part.pButton) continue;
      RECT rc;
      KIV_ASSERT_HR(part.pButton->GetRect(&rc), part.psRectFailed);
      if (part.nPart == SCROLLBAR_PART_DRAGBAR) rcBar = rc;
      const POINT ptLocal = {pt.x - rc.left, pt.y - rc.top};
      int nSurface = 0;
      std::shared_ptr<IKivUIPanel> pHit;
      KIV_ASSERT_HR(part.pButton->HitTest(&ptLocal, &nSurface, &pHit), part.psHitFailed);
      if (pHit && nSurface != SURFACETYPE_NONE) return part.nPart;
    }
  } catch (const std::exception&) {
    return SCROLLBAR_PART_NONE;
  }
  const POINT ptStart = {rcBar.left, rcBar.top}, ptEnd = {rcBar.right, rcBar.bottom};
  if (Along(pt) < Along(ptStart)) return SCROLLBAR_PART_TRACK_BEFORE;
  if (Along(pt) >= Along(ptEnd)) return SCROLLBAR_PART_TRACK_AFTER;
  return SCROLLBAR_PART_NONE;
}

HRESULT CKivUIScrollBar::SetRect(const RECT* prc) {
  KIV_METHOD(CKivUIScrollBar, SetRect);
  try {
    KIV_ASSERT_HR(m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- values --------------------------------------------------------------------------

#define KIV_SCROLLBAR_GET(method, type, value)    \
  HRESULT CKivUIScrollBar::method(type* pValue) { \
    KIV_METHOD(CKivUIScrollBar, method);          \
    try {                                         \
      KIV_ASSERT_POINTER(pValue);                 \
      *pValue = static_cast<type>(value);         \
      hr = S_OK;                                  \
    }                                             \
    KIV_CATCH(hr)                                 \
    return hr;                                    \
  }

KIV_SCROLLBAR_GET(GetScrollBarType, UINT, m_eScrollBarType)
KIV_SCROLLBAR_GET(GetPageSize, UINT, m_nPage)
KIV_SCROLLBAR_GET(GetMoveScale, UINT, m_nMoveScale)
KIV_SCROLLBAR_GET(GetPosition, int, m_nPosition)

#undef KIV_SCROLLBAR_GET

HRESULT CKivUIScrollBar::GetMinMax(int* pnMin, int* pnMax) {
  KIV_METHOD(CKivUIScrollBar, GetMinMax);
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

// The position follows a range or page change without an event.
HRESULT CKivUIScrollBar::SetMinMax(int nMin, int nMax) {
  KIV_METHOD(CKivUIScrollBar, SetMinMax);
  try {
    KIV_ASSERT(nMin <= nMax, E_INVALIDARG, u"nMin > nMax");
    m_nMin = nMin;
    m_nMax = nMax;
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    if (nRange < m_nPage) m_nPage = static_cast<int>(nRange);
    m_nPosition = static_cast<int>(std::clamp<long long>(m_nPosition, m_nMin, MaxPosition()));
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::SetPageSize(UINT nPageSize) {
  KIV_METHOD(CKivUIScrollBar, SetPageSize);
  try {
    const long long nRange = static_cast<long long>(m_nMax) - m_nMin;
    KIV_ASSERT(nPageSize <= nRange && nPageSize <= static_cast<UINT>(INT_MAX), E_INVALIDARG,
               u"nPageSize > m_nMax - m_nMin");
    m_nPage = static_cast<int>(nPageSize);
    m_nPosition = static_cast<int>(std::clamp<long long>(m_nPosition, m_nMin, MaxPosition()));
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::SetMoveScale(UINT nMoveScale) {
  KIV_METHOD(CKivUIScrollBar, SetMoveScale);
  try {
    m_nMoveScale = static_cast<int>(std::min<UINT>(nMoveScale, INT_MAX));
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::SetPosition(int nPosition) {
  KIV_METHOD(CKivUIScrollBar, SetPosition);
  try {
    const int nNew = static_cast<int>(std::clamp<long long>(nPosition, m_nMin, MaxPosition()));
    if (nNew == m_nPosition) return hr = S_OK;
    m_nPosition = nNew;
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    CPanelEvent_ScrollPositionChanged event(this, m_nPosition);
    NotifyEvent(&event);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// ---- parts ------------------------------------------------------------------------------

// An empty part is refused before the old one goes: every handler uses all
// three.
HRESULT CKivUIScrollBar::ReplacePart(std::shared_ptr<IKivUIButton>* ppPart, std::shared_ptr<IKivUIButton> pButton,
                                     const WCHAR* psRemoveFailed, const WCHAR* psAddFailed) {
  KIV_METHOD(CKivUIScrollBar, ReplacePart);
  try {
    KIV_ASSERT_POINTER(pButton);
    if (*ppPart) KIV_ASSERT_HR(Remove(ppPart->get()), psRemoveFailed);
    *ppPart = std::move(pButton);
    KIV_ASSERT_HR(Add(*ppPart), psAddFailed);
    KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIScrollBar::SetButton1(std::shared_ptr<IKivUIButton> pButton) {
  return ReplacePart(&m_pButton1, std::move(pButton), u"Remove( m_pButton1 ) failed.[0x%08X]",
                     u"Add( m_pButton1 ) failed.[0x%08X]");
}

HRESULT CKivUIScrollBar::SetButton2(std::shared_ptr<IKivUIButton> pButton) {
  return ReplacePart(&m_pButton2, std::move(pButton), u"Remove( m_pButton2 ) failed.[0x%08X]",
                     u"Add( m_pButton2 ) failed.[0x%08X]");
}

HRESULT CKivUIScrollBar::SetDragBar(std::shared_ptr<IKivUIButton> pButton) {
  return ReplacePart(&m_pDragBar, std::move(pButton), u"Remove( m_pDragBar ) failed.[0x%08X]",
                     u"Add( m_pDragBar ) failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
