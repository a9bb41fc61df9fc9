#pragma once
// What the tests of the window frame's services share: a frame attached to a
// headless host window on the virtual clock, a scenario of recording
// animations, and a control with a tooltip.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelToolTipDisplayvable.h"
#include "panel/frame/KivUIWindowFramePanel.h"
#include "tests/panel/support/PanelTestSupport.h"
#include "tests/panel/support/RecordingAnimation.h"

namespace kiv::test {

// A scenario kept as registered; entries are handed out in end-time order.
class CTestScenario final : public IKivUIPanelAnimationScenario {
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

// A scenario of one linear entry from 0 to nDuration whose recording
// animation logs under sName; the animation is returned for failure settings.
std::shared_ptr<CTestScenario> MakeScenario(const CallLog& log, const std::string& sName, UINT nDuration,
                                            int nPriority = 0, bool bRepeat = false,
                                            std::shared_ptr<CRecordingAnimation>* ppAnimation = nullptr);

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
  CallLog m_Calls = MakeCallLog();  // what the recording animations were asked
};

}  // namespace kiv::test
