#pragma once
// What the tests of the window frame's services share: a frame attached to a
// headless host window on the virtual clock, animations and a scenario that
// record what the player does with them, and a control with a tooltip.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panel/IKivUIPanelAnimation.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "tests/panel/support/PanelTestSupport.h"

namespace kiv::test {

// Records "<name>.Setup" and "<name>:<percent>" for every call; Update fails
// with m_hrUpdate once m_nUpdatesBeforeFailure calls have succeeded.
class CTestAnimation : public IKivUIPanelAnimation {
 public:
  CTestAnimation(Journal journal, std::string sName) : m_Journal(std::move(journal)), m_sName(std::move(sName)) {}
  CTestAnimation(const CTestAnimation&) = default;

  HRESULT Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) override;
  HRESULT Update(double dPercent) override;
  HRESULT Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) override;

  HRESULT m_hrUpdate = S_OK;
  int m_nUpdatesBeforeFailure = 0;
  std::function<void(double)> m_OnUpdate;  // extra work inside Update

 private:
  Journal m_Journal;
  std::string m_sName;
  int m_nUpdates = 0;
};

// A scenario kept as registered; entries are handed out in end-time order.
class CTestScenario : public IKivUIPanelAnimationScenario {
 public:
  HRESULT SetDefaultTargetPanelId(int nPanelId) override;
  HRESULT GetDefaultTargetPanelId(int* pnPanelId) override;
  HRESULT SetRepeat(bool bRepeat) override;
  HRESULT GetRepeat(bool* pbRepeat) override;
  HRESULT Register(std::shared_ptr<IKivUIPanelAnimation> pAnimation, int nTargetPanelId, UINT nStartTime,
                   UINT nDuration, int nTransitionType) override;
  HRESULT GetCount(UINT* pnCount) override;
  HRESULT Get(UINT nIndex, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation, int* pnTargetPanelId, UINT* pnStartTime,
              UINT* pnDuration, int* pnTransitionType) override;
  HRESULT SetPriority(int nPriority) override;
  HRESULT GetPriority(int* pnPriority) override;

  HRESULT m_hrGetCount = S_OK;  // GetCount fails with this code

 private:
  struct Entry {
    std::shared_ptr<IKivUIPanelAnimation> pAnimation;
    int nTargetPanelId;
    UINT nStartTime;
    UINT nDuration;
    int nTransitionType;
  };
  std::vector<Entry> m_Entries;
  int m_nDefaultTargetPanelId = 0;
  bool m_bRepeat = false;
  int m_nPriority = 0;
};

// A scenario of one linear entry from 0 to nDuration that records into the
// journal under sName; the animation is returned for failure settings.
std::shared_ptr<CTestScenario> MakeScenario(const Journal& journal, const std::string& sName, UINT nDuration,
                                            int nPriority = 0, bool bRepeat = false,
                                            std::shared_ptr<CTestAnimation>* ppAnimation = nullptr);

// A control that offers a tooltip with the text it holds.
class CTipControl : public CTestControl, public IKivUIPanelToolTipDisplayvable {
 public:
  CTipControl(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, std::u16string sTip)
      : CTestControl(std::move(pSystemObject), 0), m_sTip(std::move(sTip)) {}
  const WCHAR* GetToolTipText() override {
    ++m_nTextReads;
    return m_sTip.c_str();
  }
  std::u16string m_sTip;
  int m_nTextReads = 0;
};

// A frame attached to a visible host window at (100, 100) with a client area
// of nWidth x nHeight, on the headless backend with OLE initialised.
class FrameServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int Pump();
  void Advance(uint64_t nMilliseconds);  // moves the clock, then pumps
  // A child of the frame's tree, added to pParent (the frame when null).
  PanelPtr AddPanel(const char* psName, RECT rc, const PanelPtr& pParent = nullptr);
  // The frame's tooltip window, found among the host window's owned popups.
  HWND FindToolTipWindow() const;

  static constexpr int nWidth = 400;
  static constexpr int nHeight = 300;
  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<IKivUIWindowFramePanel> m_pFrame;
  HWND m_hWnd = nullptr;
  Journal m_Journal = MakeJournal();
};

}  // namespace kiv::test
