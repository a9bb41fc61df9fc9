/*
 * Keeps animation scenarios in memory and runs a frame in a host window on the headless backend. A
 * scenario sorts its entries as they are registered and hands out clones, so the registered
 * animation is not the object a caller of Get plays. The fixture's SetUp resets the backend,
 * initialises OLE, creates the window and attaches the frame; TearDown undoes these steps in
 * reverse. Time moves through Advance, which pumps messages once the clock has moved.
 */
#include "tests/panel/support/ServicesTestSupport.h"

#include <algorithm>

#include "platform/Com.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "platform/controls/CommCtrl.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;

HRESULT CTestScenario::SetDefaultTargetPanelId(int nPanelId) {
  m_nDefaultTargetPanelId = nPanelId;
  return S_OK;
}

HRESULT CTestScenario::GetDefaultTargetPanelId(int* pnPanelId) {
  *pnPanelId = m_nDefaultTargetPanelId;
  return S_OK;
}

HRESULT CTestScenario::SetRepeat(bool bRepeat) {
  m_bRepeat = bRepeat;
  return S_OK;
}

HRESULT CTestScenario::GetRepeat(bool* pbRepeat) {
  *pbRepeat = m_bRepeat;
  return S_OK;
}

HRESULT CTestScenario::Register(std::shared_ptr<IKivUIPanelAnimation> pAnimation, int nTargetPanelId, UINT nStartTime,
                                UINT nDuration, int nTransitionType) {
  m_Entries.push_back({std::move(pAnimation), nTargetPanelId, nStartTime, nDuration, nTransitionType});
  // The key is the end time: an entry from 0 lasting 300 ends at 300, so one from 100 lasting 100,
  // ending at 200, moves in front of it. Equal ends keep their order of registration. An index
  // passed to Get can therefore name a different entry after a further Register.
  std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) {
    return a.nStartTime + a.nDuration < b.nStartTime + b.nDuration;
  });
  return S_OK;
}

HRESULT CTestScenario::GetCount(UINT* pnCount) {
  // A planned failure leaves *pnCount unwritten.
  if (FAILED(m_hrGetCount)) return m_hrGetCount;
  *pnCount = static_cast<UINT>(m_Entries.size());
  return S_OK;
}

HRESULT CTestScenario::Get(UINT nIndex, std::shared_ptr<IKivUIPanelAnimation>* ppAnimation, int* pnTargetPanelId,
                           UINT* pnStartTime, UINT* pnDuration, int* pnTransitionType) {
  if (nIndex >= m_Entries.size()) return E_INVALIDARG;
  const Entry& entry = m_Entries[nIndex];
  // The clone carries its own update count, so playing it does not use up the registered entry.
  entry.pAnimation->Clone(ppAnimation);
  *pnTargetPanelId = entry.nTargetPanelId;
  *pnStartTime = entry.nStartTime;
  *pnDuration = entry.nDuration;
  *pnTransitionType = entry.nTransitionType;
  return S_OK;
}

HRESULT CTestScenario::SetPriority(int nPriority) {
  m_nPriority = nPriority;
  return S_OK;
}

HRESULT CTestScenario::GetPriority(int* pnPriority) {
  *pnPriority = m_nPriority;
  return S_OK;
}

std::shared_ptr<CTestScenario> MakeScenario(const CallLog& log, const std::string& sName, UINT nDuration, int nPriority,
                                            bool bRepeat, std::shared_ptr<CRecordingAnimation>* ppAnimation) {
  auto pScenario = std::make_shared<CTestScenario>();
  auto pAnimation = std::make_shared<CRecordingAnimation>(log, sName);
  pScenario->Register(pAnimation, 0, 0, nDuration, ANIMATION_TRANSITION_LINER);
  pScenario->SetPriority(nPriority);
  pScenario->SetRepeat(bRepeat);
  // This is the registered object itself. Failure settings have to be made on it before Get clones
  // it, as a clone is a separate object.
  if (ppAnimation) *ppAnimation = pAnimation;
  return pScenario;
}

namespace {

const WCHAR kServicesHostClass[] = u"KivFrameServicesHost";

void RegisterHostClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kServicesHostClass;
  RegisterClassExW(&wc);  // already registered after the first test: harmless
}

}  // namespace

void FrameServicesTest::SetUp() {
  hl::Reset();
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  RegisterHostClass();
  RECT rc = {0, 0, nWidth, nHeight};
  // Grows the client rectangle by the borders and caption, which can make left and top negative.
  // With borders 8 wide, left is -8 and right 408, so the window must be 416 wide for a client
  // width of 400.
  AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
  m_hWnd = CreateWindowExW(0, kServicesHostClass, u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                           rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(m_hWnd, nullptr);
  m_pSystemObject = MakeRootSystemObject();
  ASSERT_NE(m_pSystemObject, nullptr);
  m_pFrame = std::make_shared<CKivUIWindowFramePanel>(m_pSystemObject);
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, false, false), S_OK);
  // Delivers what creating and attaching the window posted before the test body starts.
  Pump();
}

void FrameServicesTest::TearDown() {
  // The tree goes first: the detach's event must not reach recorders whose
  // callbacks refer to a finished test's locals.
  if (m_pFrame) {
    // The loop walks this local list because Remove changes the frame's own children.
    IKivUIPanel::PanelList children;
    m_pFrame->GetChildItems(&children);
    for (const auto& pChild : children) m_pFrame->Remove(pChild.get());
    // Detaches while the window still exists; it is destroyed only below.
    m_pFrame->SetWindow(nullptr, false, false);
  }
  m_pFrame.reset();
  // GoogleTest runs TearDown even after a failed assertion in SetUp, so the frame and the window
  // may each be missing here.
  if (m_hWnd) DestroyWindow(m_hWnd);
  OleUninitialize();
  hl::Reset();
}

int FrameServicesTest::Pump() { return hl::PumpMessages(); }

void FrameServicesTest::Advance(uint64_t nMilliseconds) {
  hl::AdvanceClock(nMilliseconds);
  Pump();
}

PanelPtr FrameServicesTest::AddPanel(const char* psName, RECT rc, const PanelPtr& pParent) {
  auto pPanel = MakePanel(m_pSystemObject, psName, rc);
  (pParent ? pParent : PanelPtr(m_pFrame))->Add(pPanel);
  return pPanel;
}

HWND FrameServicesTest::FindToolTipWindow() const {
  // Owned popups are top-level windows like the host and so among its siblings. Class and owner
  // must both match, which passes over a tooltip belonging to another window.
  for (HWND h = GetWindow(m_hWnd, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
    WCHAR name[32] = {};
    GetClassNameW(h, name, 32);
    if (std::u16string_view(name) == TOOLTIPS_CLASSW && GetWindow(h, GW_OWNER) == m_hWnd) return h;
  }
  return nullptr;
}

}  // namespace kiv::test
