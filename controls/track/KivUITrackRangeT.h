#pragma once
// CKivUITrackRangeT: what the scroll bar and the slider share about their
// values and geometry: an integer position inside [min, max - page], a drag
// bar on a track along one axis, and the parts, which they recognise by
// panel id. The type is 0 for horizontal and 1 for vertical, as both
// controls number them; any other type has no axis, and every rectangle
// along it is empty.

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "controls/IKivUIButton.h"
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanelT.h"
#include "panel/event/PanelEvent.h"

namespace Kiv::UX::UI::Panel {
namespace Track {

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUITrack");

inline constexpr UINT kHorizontal = 0;
inline constexpr UINT kVertical = 1;

template <class I>
class CKivUITrackRangeT : public CKivUIPanelT<I> {
 public:
  CKivUITrackRangeT(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, UINT eType)
      : CKivUIPanelT<I>(std::move(pSystemObject), nPanelId), m_eType(eType) {}

  // IKivUIPanel
  HRESULT SetRect(const RECT* prc) override {
    KIV_METHOD(CKivUITrackRangeT, SetRect);
    try {
      KIV_ASSERT_HR(this->m_pInner->SetRect(prc), u"__super::SetRect() failed.[0x%08X]");
      KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // The scroll-bar and slider interfaces
  HRESULT GetMinMax(int* pnMin, int* pnMax) override {
    KIV_METHOD(CKivUITrackRangeT, GetMinMax);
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
  HRESULT SetMinMax(int nMin, int nMax) override {
    KIV_METHOD(CKivUITrackRangeT, SetMinMax);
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

  HRESULT SetPageSize(UINT nPageSize) override {
    KIV_METHOD(CKivUITrackRangeT, SetPageSize);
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

  HRESULT GetPageSize(UINT* pnPageSize) override { return GetValue(pnPageSize, static_cast<UINT>(m_nPage)); }
  HRESULT GetPosition(int* pnPosition) override { return GetValue(pnPosition, m_nPosition); }

 protected:
  // Places the parts after a change of size, range, page or position.
  virtual HRESULT UpdateUI() = 0;

  template <class T>
  static HRESULT GetValue(T* pValue, T value) {
    KIV_METHOD(CKivUITrackRangeT, GetValue);
    try {
      KIV_ASSERT_POINTER(pValue);
      *pValue = value;
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // The client length along the axis.
  int AxisLength() {
    KIV_FUNCTION(CKivUITrackRangeT, UpdateUI);
    RECT rc;
    KIV_ASSERT_HR(this->GetClientRect(&rc), u"GetClientRect() failed.[0x%08X]");
    if (m_eType == kHorizontal) return rc.right - rc.left;
    if (m_eType == kVertical) return rc.bottom - rc.top;
    return 0;
  }

  // The rectangle that starts at nStart along the axis and is nLength long,
  // across the whole client area.
  RECT AxisRect(int nStart, int nLength) {
    RECT rc = {0, 0, 0, 0};
    if (FAILED(this->GetClientRect(&rc))) return {0, 0, 0, 0};
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    if (m_eType == kHorizontal) return {nStart, 0, nStart + nLength, nHeight};
    if (m_eType == kVertical) return {0, nStart, nWidth, nStart + nLength};
    return {0, 0, 0, 0};
  }

  int Along(const POINT& pt) const { return m_eType == kHorizontal ? pt.x : pt.y; }

  // The largest position: max - page, in 64 bits.
  long long MaxPosition() const { return static_cast<long long>(m_nMax) - m_nPage; }

  void ClampPosition() { m_nPosition = static_cast<int>(std::clamp<long long>(m_nPosition, m_nMin, MaxPosition())); }

  bool IsPart(const std::shared_ptr<IKivUIButton>& pPart, const CPanelEvent* pEvent) const {
    return pPart && pEvent->m_pSource && pEvent->m_pSource->GetPanelId() == pPart->GetPanelId();
  }

  // A new button, added as a part.
  HRESULT CreatePart(IKivUIPanelSystemObject* pSystemObject, const char* psName, std::shared_ptr<IKivUIButton>* ppPart,
                     const WCHAR* psNull) {
    KIV_METHOD(CKivUITrackRangeT, Initialize);
    try {
      std::shared_ptr<IKivUIPanel> pPanel;
      KIV_ASSERT_HR(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName(psName), "CKivUIButton", "", &pPanel),
                    u"pSystemObject->CreatePanel() failed.[0x%08X]");
      *ppPart = std::dynamic_pointer_cast<IKivUIButton>(pPanel);
      KIV_ASSERT(*ppPart, E_UNEXPECTED, psNull);
      KIV_ASSERT_HR(this->Add(*ppPart), u"Add() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // An empty part is refused before the old one goes: every handler uses
  // them all.
  HRESULT ReplacePart(std::shared_ptr<IKivUIButton>* ppPart, std::shared_ptr<IKivUIButton> pButton,
                      const WCHAR* psRemoveFailed, const WCHAR* psAddFailed) {
    KIV_METHOD(CKivUITrackRangeT, ReplacePart);
    try {
      KIV_ASSERT_POINTER(pButton);
      if (*ppPart) KIV_ASSERT_HR(this->Remove(ppPart->get()), psRemoveFailed);
      *ppPart = std::move(pButton);
      KIV_ASSERT_HR(this->Add(*ppPart), psAddFailed);
      KIV_ASSERT_HR(UpdateUI(), u"UpdateUI() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  UINT m_eType;
  int m_nMin = 0;
  int m_nMax = 1;
  int m_nPosition = 0;
  int m_nPage = 1;
  std::shared_ptr<IKivUIButton> m_pDragBar;
};

}  // namespace Track
}  // namespace Kiv::UX::UI::Panel
