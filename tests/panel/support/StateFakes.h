#pragma once
// Stand-ins for what property sets reach: a control that records every
// setter a set calls on it, a window frame that holds global states and
// records animation starts and stops, and a system object whose animation
// manager holds named scenarios.

#include <map>
#include <memory>
#include <string>

#include "panel/IKivUIPanelAnimationManager.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemObject.h"
#include "tests/panel/support/PanelTestSupport.h"
#include "tests/panel/support/ServicelessFrame.h"

namespace kiv::test {

// Journals each setter as "<name>(<arguments>)", then fails with the code
// given for that name in m_Failures or lets the inner panel do the work.
// SetOffscreenImageBpp succeeds for 16, 24 and 32 and fails with
// E_INVALIDARG otherwise, without reaching the inner panel.
class CRecordingControl : public CKivUIPanelT<IKivUIPanel> {
 public:
  CRecordingControl(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, Journal journal)
      : CKivUIPanelT(std::move(pSystemObject), 0), m_Journal(std::move(journal)) {}

  const char* GetClassName() override { return "CRecordingControl"; }
  HRESULT SetRect(const RECT* prc) override;
  HRESULT SetVisible(bool b) override { return Flag("SetVisible", b, &IKivUIPanel::SetVisible); }
  HRESULT SetEnable(bool b) override { return Flag("SetEnable", b, &IKivUIPanel::SetEnable); }
  HRESULT SetAdjustOwnerPanel(bool b) override {
    return Flag("SetAdjustOwnerPanel", b, &IKivUIPanel::SetAdjustOwnerPanel);
  }
  HRESULT SetHasOffscreenImage(bool b) override {
    return Flag("SetHasOffscreenImage", b, &IKivUIPanel::SetHasOffscreenImage);
  }
  HRESULT SetOverlapped(bool b) override { return Flag("SetOverlapped", b, &IKivUIPanel::SetOverlapped); }
  HRESULT SetInputable(bool b) override { return Flag("SetInputable", b, &IKivUIPanel::SetInputable); }
  HRESULT SetOffscreenImageBpp(int nBpp) override;
  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override;
  HRESULT SetBackgroundColor(const DWORD* pColor) override;
  HRESULT SetBackgroundImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream> pImage, const RECT* prcImage,
                             const RECT* prcClient) override;
  HRESULT SetFontName(const char* psFontName) override;
  HRESULT SetText(const WCHAR* pcText) override;
  HRESULT SetState(const char* pcState) override;

  // The inner panel, which the control owns.
  const PanelPtr& Inner() const { return m_pInner; }

  std::map<std::string, HRESULT> m_Failures;
  int m_nBpp = 0;  // the last value SetOffscreenImageBpp accepted

 private:
  HRESULT Record(const std::string& sCall);
  HRESULT Flag(const char* psName, bool b, HRESULT (IKivUIPanel::*pfnSetter)(bool));
  Journal m_Journal;
};

// Holds global states and answers GetWindowFrame with itself.
class CStateWindowFrame : public CServicelessFrame {
 public:
  CStateWindowFrame(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, Journal journal)
      : CServicelessFrame(std::move(pSystemObject), 0), m_Journal(std::move(journal)) {}

  const char* GetClassName() override { return "CStateWindowFrame"; }
  HRESULT GetWindowFrame(std::shared_ptr<IKivUIWindowFramePanel>* ppWindowFrame) override;
  const char* GetGlobalState(const char* pcStateName) override;
  // Stores the value, then sends GlobalStateChanged down the tree.
  HRESULT SetGlobalState(const char* pcStateName, const char* pcState) override;
  // Journals "Start:<scenario name>" and hands out the next id; "Stop:<id>".
  HRESULT StartAnimation(std::shared_ptr<IKivUIPanelAnimationScenario> pScenario, IKivUIPanel* pDefaultTarget,
                         UINT* pnAnimationId) override;
  HRESULT StopAnimation(UINT nAnimationId) override;

  std::map<std::string, std::string> m_GlobalStates;
  HRESULT m_hrStart = S_OK;
  HRESULT m_hrStop = S_OK;
  UINT m_nNextAnimationId = 1;
  IKivUIPanel* m_pLastTarget = nullptr;  // the default target of the last start

 private:
  Journal m_Journal;
};

// A scenario that is only ever handed around.
class CFakeScenario final : public IKivUIPanelAnimationScenario {
 public:
  explicit CFakeScenario(std::string sName) : m_sName(std::move(sName)) {}
  HRESULT SetDefaultTargetPanelId(int) override { return E_NOTIMPL; }
  HRESULT GetDefaultTargetPanelId(int*) override { return E_NOTIMPL; }
  HRESULT SetRepeat(bool) override { return E_NOTIMPL; }
  HRESULT GetRepeat(bool*) override { return E_NOTIMPL; }
  HRESULT Register(std::shared_ptr<IKivUIPanelAnimation>, int, UINT, UINT, int) override { return E_NOTIMPL; }
  HRESULT GetCount(UINT*) override { return E_NOTIMPL; }
  HRESULT Get(UINT, std::shared_ptr<IKivUIPanelAnimation>*, int*, UINT*, UINT*, int*) override { return E_NOTIMPL; }
  HRESULT SetPriority(int) override { return E_NOTIMPL; }
  HRESULT GetPriority(int*) override { return E_NOTIMPL; }

  std::string m_sName;
};

class CFakeAnimationManager final : public IKivUIPanelAnimationManager {
 public:
  HRESULT Add(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario> pScenario) override {
    m_Scenarios[psName] = std::move(pScenario);
    return S_OK;
  }
  HRESULT Get(const char* psName, std::shared_ptr<IKivUIPanelAnimationScenario>* ppScenario) override {
    const auto it = m_Scenarios.find(psName);
    if (it == m_Scenarios.end()) return KIV_E_NOT_FOUND;
    *ppScenario = it->second;
    return S_OK;
  }
  HRESULT GetAnimationNameList(std::vector<CStringA>*) override { return E_NOTIMPL; }

  std::map<std::string, std::shared_ptr<IKivUIPanelAnimationScenario>> m_Scenarios;
};

// A root system object whose animation manager is a CFakeAnimationManager.
class CAnimationSystemObject : public CKivUIPanelSystemObject {
 public:
  CAnimationSystemObject() : CKivUIPanelSystemObject(nullptr) {}
  HRESULT GetAnimationManager(std::shared_ptr<IKivUIPanelAnimationManager>* ppAnimationManager) override {
    *ppAnimationManager = m_pManager;
    return S_OK;
  }
  std::shared_ptr<CFakeAnimationManager> m_pManager = std::make_shared<CFakeAnimationManager>();
};

}  // namespace kiv::test
