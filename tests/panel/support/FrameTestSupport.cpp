/*
 * Sets up a window frame on a headless host window and records what reaches the window and the
 * controls inside it. SetUp builds the system object, the frame and the window; Attach then joins
 * frame and window and empties both logs, so a test reads only what follows. Messages that reach
 * the window's own procedure go to one static list, while probes write their mouse and key calls
 * to the fixture's journal. A test steers a probe or the frame through public fields such as
 * m_Handles or m_hrEnableRects, and TearDown undoes the steps in reverse.
 */
#include "tests/panel/support/FrameTestSupport.h"

#include <algorithm>
#include <utility>

#include "bitmap/IKivImageStreamDevice.h"
#include "tests/bitmap/support/ForwardingStream.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;

// The list is one static shared by all host windows of the process, so entries outlive a test
// until SetUp or Attach clears them.
std::vector<SSpyMessage>& SpyMessages() {
  static std::vector<SSpyMessage> messages;
  return messages;
}

bool SpySaw(UINT uMsg) {
  const auto& messages = SpyMessages();
  return std::any_of(messages.begin(), messages.end(), [uMsg](const SSpyMessage& m) { return m.uMsg == uMsg; });
}

HFONT g_hSpyFont = nullptr;

// The recorder gets a null journal, so it writes no line itself and the lambda alone decides what
// is journaled. Its m_Ids and m_Sources still take every event: with ids {5}, event 7 shows up
// there but not in the journal.
std::shared_ptr<CRecordingCallback> AddEventRecorder(const PanelPtr& pPanel, const Journal& journal,
                                                     const std::string& sName, std::vector<int> ids) {
  auto pCallback = AddRecorder(pPanel, nullptr, sName);
  pCallback->m_OnEvent = [journal, sName, ids = std::move(ids)](CPanelEvent* pEvent) {
    if (std::find(ids.begin(), ids.end(), pEvent->m_nId) != ids.end())
      journal->push_back(sName + ":" + std::to_string(pEvent->m_nId));
  };
  return pCallback;
}

namespace {

// Records before it answers, so WM_GETFONT is listed too, as are the messages sent while the
// window is being created.
LRESULT CALLBACK SpyWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  SpyMessages().push_back({uMsg, wParam, lParam});
  if (uMsg == WM_GETFONT) return reinterpret_cast<LRESULT>(g_hSpyFont);
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

constexpr const WCHAR* kHostClass = u"KivFrameTestHost";

}  // namespace

HWND CreateHostWindow(DWORD dwStyle, RECT rcWindow, HMENU hMenu) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = SpyWindowProc;
  wc.lpszClassName = kHostClass;
  RegisterClassExW(&wc);  // fails harmlessly when registered already
  // The rectangle holds edges but the call wants a size: {10, 20, 330, 260} gives a 320 by 240
  // window at (10, 20).
  return CreateWindowExW(0, kHostClass, u"host", dwStyle, rcWindow.left, rcWindow.top, rcWindow.right - rcWindow.left,
                         rcWindow.bottom - rcWindow.top, nullptr, hMenu, nullptr, nullptr);
}

// The pointers are not owned; they stay valid only while something else keeps the panels alive.
std::vector<IKivUIPanel*> CFrameProbe::MouseOverPanels() const {
  std::vector<IKivUIPanel*> panels;
  for (const auto& pPanel : m_MouseOverPanels) panels.push_back(pPanel.get());
  return panels;
}

HRESULT CProbeControl::DrawPanel(IKivImageStream* pTarget) {
  HRESULT hr = CKivUIPanelT::DrawPanel(pTarget);
  // Zero means no fill, so a probe cannot be made to paint the colour value 0.
  if (SUCCEEDED(hr) && m_nColor != 0) {
    std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
    std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamDevice> pDevice;
    RECT rc;
    if (FAILED(GetSystemObject(&pSystemObject)) || FAILED(pSystemObject->GetImageStreamDevice(&pDevice)) ||
        FAILED(GetClientRect(&rc)))
      return E_FAIL;
    const Kiv::UX::UI::Bitmap::BlendInfo copy = {Kiv::UX::UI::Bitmap::BLENDOP_COPY, 255, 0};
    hr = pDevice->ImageStreamRegionFill(pTarget, &rc, &m_nColor, &copy);
  }
  // The member is emptied before the function runs, so the function may draw this probe again
  // without recursing, or install a successor for the next draw. It also runs when the base
  // drawing failed, but not after the E_FAIL return above.
  if (m_OnNextDrawPanel) std::exchange(m_OnNextDrawPanel, nullptr)();
  return hr;
}

// A forced failure returns before the base call and leaves the caller's list untouched.
HRESULT CProbeControl::GetChildItems(PanelList* pChildItems) {
  return FAILED(m_hrChildItems) ? m_hrChildItems : CKivUIPanelT::GetChildItems(pChildItems);
}

namespace {

// Passes every call on to the frame's image, except that enable rectangle
// lists fail with the frame's m_hrEnableRects.
class CEnableListRefusingImage final : public CForwardingStream {
 public:
  CEnableListRefusingImage(ImagePtr pImage, HRESULT hr) : CForwardingStream(std::move(pImage)), m_hr(hr) {}
  HRESULT SetEnableRectList(const RECT*, int) override { return m_hr; }
  HRESULT SetDisjointEnableRectList(const RECT*, int) override { return m_hr; }

 private:
  HRESULT m_hr;
};

}  // namespace

// The real image is fetched first and then wrapped, so the caller draws through the wrapper onto
// the same image. Each call checks m_hrEnableRects again, so a test can switch the refusal on and
// off between draws.
HRESULT CFrameProbe::GetOffscreenImage(std::shared_ptr<IKivImageStream>* ppImage) {
  const HRESULT hr = CKivUIWindowFramePanel::GetOffscreenImage(ppImage);
  if (SUCCEEDED(hr) && FAILED(m_hrEnableRects))
    *ppImage = std::make_shared<CEnableListRefusingImage>(*ppImage, m_hrEnableRects);
  return hr;
}

// Compares the bare call name, without button or point: "down" in m_Handles covers every button.
bool CProbeControl::Handles(const char* psCall) const {
  return std::find(m_Handles.begin(), m_Handles.end(), psCall) != m_Handles.end();
}

void CProbeControl::Write(const std::string& sCall) { m_Journal->push_back(m_sName + ":" + sCall); }

namespace {
std::string At(const POINT* pPoint) { return "(" + std::to_string(pPoint->x) + "," + std::to_string(pPoint->y) + ")"; }
}  // namespace

// The entry is written before the base call, so it precedes anything journaled during that call.
// The other hover and focus methods keep the same order.
HRESULT CProbeControl::OnMouseOver() {
  Write("over");
  return CKivUIPanelT::OnMouseOver();
}
HRESULT CProbeControl::OnMouseOut() {
  Write("out");
  return CKivUIPanelT::OnMouseOut();
}
HRESULT CProbeControl::OnMouseEnter() {
  Write("enter");
  return CKivUIPanelT::OnMouseEnter();
}
HRESULT CProbeControl::OnMouseLeave() {
  Write("leave");
  return CKivUIPanelT::OnMouseLeave();
}
// Mouse and key input is not passed to the base panel; the reply depends on m_Handles alone.
HRESULT CProbeControl::OnMouseMove(UINT, const POINT* pPoint, bool* pbHandled) {
  Write("move" + At(pPoint));
  *pbHandled = Handles("move");
  return S_OK;
}
// For a probe named "a", button 1 at (5, 6) is journaled as "a:down1(5,6)".
HRESULT CProbeControl::OnButtonDown(UINT nButton, UINT, const POINT* pPoint, bool* pbHandled) {
  Write("down" + std::to_string(nButton) + At(pPoint));
  *pbHandled = Handles("down");
  return S_OK;
}
HRESULT CProbeControl::OnButtonUp(UINT nButton, UINT, const POINT* pPoint, bool* pbHandled) {
  Write("up" + std::to_string(nButton) + At(pPoint));
  *pbHandled = Handles("up");
  return S_OK;
}
// The sign of the delta is kept: -120 at (5, 6) gives "wheel-120(5,6)".
HRESULT CProbeControl::OnMouseWheel(UINT, short nDelta, const POINT* pPoint, bool* pbHandled) {
  Write("wheel" + std::to_string(nDelta) + At(pPoint));
  *pbHandled = Handles("wheel");
  return S_OK;
}
void CProbeControl::OnKeyFocus() {
  Write("focus");
  CKivUIPanelT::OnKeyFocus();
}
void CProbeControl::OnKillKeyFocus() {
  Write("killfocus");
  CKivUIPanelT::OnKillKeyFocus();
}
HRESULT CProbeControl::OnKeyDown(UINT nChar, UINT, UINT, bool* pbHandled) {
  Write("keydown" + std::to_string(nChar));
  *pbHandled = Handles("keydown");
  return S_OK;
}
HRESULT CProbeControl::OnKeyUp(UINT nChar, UINT, UINT, bool* pbHandled) {
  Write("keyup" + std::to_string(nChar));
  *pbHandled = false;
  return S_OK;
}

// The backend is reset before anything is created on it. A failed ASSERT ends SetUp and skips the
// test body, but TearDown still runs, which is why it checks m_pFrame.
void FrameTest::SetUp() {
  hl::Reset();
  // As a host does before it attaches a frame: the frame registers a drop target.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  SpyMessages().clear();
  m_pRoot = MakeRootSystemObject();
  ASSERT_TRUE(m_pRoot);
  m_pFrame = std::make_shared<CFrameProbe>(m_pRoot);
  m_pFramePanel = m_pFrame;
  m_hWnd = CreateHostWindow(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  ASSERT_TRUE(m_hWnd);
}

// The frame leaves the window first, and both of the fixture's references to it are dropped before
// OLE is shut down, because the frame's drop target depends on OLE.
void FrameTest::TearDown() {
  if (m_pFrame) m_pFrame->SetWindow(nullptr, false, false);
  m_pFrame.reset();
  m_pFramePanel.reset();
  OleUninitialize();
  hl::Detach();
}

// Rectangle and overlapped flag are set before Add, so the probe joins the tree with its final
// placement. A failed Add marks the test as failed but still returns the probe.
ProbePtr FrameTest::AddProbe(const PanelPtr& pParent, const std::string& sName, RECT rc, bool bOverlapped) {
  auto pProbe = std::make_shared<CProbeControl>(m_pRoot, m_pRoot->RegisterPanelName(sName.c_str()), m_Journal, sName);
  pProbe->SetRect(&rc);
  pProbe->SetOverlapped(bOverlapped);
  EXPECT_EQ(pParent->Add(pProbe), S_OK);
  return pProbe;
}

// Clears both logs last, dropping what attaching itself produced. When SetWindow does not return
// S_OK, the ASSERT leaves only this method, with the logs uncleared.
void FrameTest::Attach(bool bResize, bool bCenter) {
  ASSERT_EQ(m_pFrame->SetWindow(m_hWnd, bResize, bCenter), S_OK);
  m_Journal->clear();
  SpyMessages().clear();
}

}  // namespace kiv::test
