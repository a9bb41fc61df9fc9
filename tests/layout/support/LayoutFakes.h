#pragma once
// What the layout tests share: plain items at a rectangle with limits, a
// parent that records the notices it hears, an item that runs code inside its
// SetRect, a host that lends or refuses the mouse capture, and rectangle
// printing for the assertions.

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "layout/IKivLayoutPanelNotifyPropertyChange.h"
#include "layout/IKivPanelSystemObject.h"
#include "layout/item/KivLayoutPanel.h"
#include "platform/base/Errors.h"

void PrintTo(const RECT& rc, std::ostream* os);
void PrintTo(const SIZE& sz, std::ostream* os);

namespace kiv::test {

using namespace Kiv::UX::UI::Layout;

// A basic item holding rc, with the given limits.
std::shared_ptr<CKivLayoutPanel> MakeItem(RECT rc, SIZE szMin = {0, 0}, SIZE szMax = {INT_MAX, INT_MAX});
RECT RectOf(const std::shared_ptr<IKivLayoutPanel>& pItem);

struct SNotice {
  UINT eProperty;
  IKivLayoutPanel* pSender;
  bool operator==(const SNotice&) const = default;
};

// A parent item that keeps every notice.
class CRecordingParent : public CKivLayoutPanel, public IKivLayoutPanelNotifyPropertyChange {
 public:
  CRecordingParent() : CKivLayoutPanel(nullptr, nullptr) {}
  void OnPropertyChange(UINT eProperty, IKivLayoutPanel* pSender) override {
    m_Notices.push_back({eProperty, pSender});
  }
  std::vector<SNotice> m_Notices;
};

// A basic item whose SetRect stores the rectangle, then runs m_OnSetRect
// once (as a UI panel's callbacks run inside its SetRect), and counts calls.
class CHookedItem : public CKivLayoutPanel {
 public:
  CHookedItem() : CKivLayoutPanel(nullptr, nullptr) {}
  HRESULT SetRect(const RECT* prc) override {
    ++m_nSetRect;
    const HRESULT hr = CKivLayoutPanel::SetRect(prc);
    if (auto hook = std::exchange(m_OnSetRect, nullptr)) hook();
    return hr;
  }
  std::function<void()> m_OnSetRect;
  int m_nSetRect = 0;
};
std::shared_ptr<CHookedItem> MakeHookedItem(RECT rc);

// A host that records capture requests and answers them with m_hrSet.
class CCaptureHost : public IKivPanelSystemObject {
 public:
  HRESULT SetMouseCapture(std::shared_ptr<IKivLayoutPanel> pPanel) override {
    m_Calls.push_back("set");
    if (SUCCEEDED(m_hrSet)) m_pCapture = std::move(pPanel);
    return m_hrSet;
  }
  HRESULT ReleaseMouseCapture() override {
    m_Calls.push_back("release");
    m_pCapture.reset();
    return S_OK;
  }
  HRESULT m_hrSet = S_OK;
  std::shared_ptr<IKivLayoutPanel> m_pCapture;
  std::vector<const char*> m_Calls;
};

}  // namespace kiv::test
