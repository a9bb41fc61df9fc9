/*
 * Drives inspector dialogs on the headless backend with simulated mouse input. Load writes a
 * definition to a scratch file and attaches the resulting frame to one reused host window; Find
 * searches the frame attached last. The click helpers turn a control, row or item into a screen
 * point, and the click waits until a message loop runs. Script installs an idle handler that works
 * modal dialogs from inside their own loops.
 */
#include "tests/testapp/support/InspectorTestSupport.h"

#include <cstring>

#include "panel/IKivUIPanelSystemFactory.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/backend/Headless.h"
#include "platform/com/DragDrop.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListCtrl.h"
#include "platform/controls/TreeCtrl.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;

namespace {

constexpr WCHAR kHostClass[] = u"KivInspectorHost";

bool RegisterHostClass() {
  // SetUp runs for each test, but registering the same class name again would fail, so the first
  // result is kept.
  static const bool bRegistered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kHostClass;
    return RegisterClassExW(&wc) != 0;
  }();
  return bRegistered;
}

POINT CentreOnScreen(HWND hWnd, RECT rc) {
  POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  ClientToScreen(hWnd, &pt);
  return pt;
}

}  // namespace

void CInspectorTest::SetUp() {
  hl::Reset();
  // The frame registers its window for drag and drop, as the program does after OleInitialize.
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  ASSERT_TRUE(RegisterHostClass());
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemFactory> pFactory;
  ASSERT_EQ(Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory(&pFactory), S_OK);
  ASSERT_EQ(pFactory->CreateSystemObject(&m_pSystemObject), S_OK);
}

void CInspectorTest::TearDown() {
  // The handler captures this fixture, so it goes first. The frame must then leave its window and
  // be released before the backend is reset and OLE is closed.
  hl::SetIdleHandler(nullptr);
  if (m_pFrame) m_pFrame->SetWindow(nullptr, false, false);
  m_pFrame.reset();
  m_pSystemObject.reset();
  hl::Reset();
  OleUninitialize();
}

int CInspectorTest::Pump() { return hl::PumpMessages(); }

std::shared_ptr<IKivUIWindowFramePanel> CInspectorTest::Load(const std::string& sPanels, const std::string& sAfter,
                                                             bool bAttach) {
  // The counter gives each load its own file, definition0.xml, then definition1.xml, so a second
  // load in a test leaves the first file alone.
  CStringW sPath = m_Folder.Write(
      "definition" + std::to_string(m_nFiles++) + ".xml",
      "<KivUI><WindowFramePanel size=\"{320,240}\">" + sPanels + "</WindowFramePanel>" + sAfter + "</KivUI>");
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  // ASSERT macros need a void function, so a failed load is recorded here and returned as null for
  // the caller to check.
  EXPECT_EQ(m_pSystemObject->CreateWindowFramePanel(sPath, &pFrame, nullptr), S_OK);
  if (!pFrame) return nullptr;
  if (bAttach) {
    // Both frames use the same host window, so the earlier one lets go of it before the new one
    // takes it.
    if (m_pFrame) m_pFrame->SetWindow(nullptr, false, false);
    if (!m_hHost)
      m_hHost = CreateWindowExW(0, kHostClass, u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1200, 500, 400, 320, nullptr,
                                nullptr, nullptr, nullptr);
    EXPECT_EQ(pFrame->SetWindow(m_hHost, true, false), S_OK);
    m_pFrame = pFrame;
    Pump();
  }
  return pFrame;
}

std::shared_ptr<IKivUIPanel> CInspectorTest::Find(const char* psName) {
  std::shared_ptr<IKivUIPanel> pPanel;
  if (m_pFrame) m_pFrame->FindUIPanel(psName, &pPanel);
  return pPanel;
}

void CInspectorTest::Show(CWnd& dlg) { dlg.ShowWindow(SW_SHOWNA); }

HWND CInspectorTest::Control(HWND hDialog, int nId) { return GetDlgItem(hDialog, nId); }

void CInspectorTest::ClickControl(HWND hDialog, int nId) {
  HWND hControl = Control(hDialog, nId);
  ASSERT_NE(hControl, nullptr);
  RECT rc;
  GetClientRect(hControl, &rc);
  POINT pt = CentreOnScreen(hControl, rc);
  hl::Click(pt.x, pt.y);
}

void CInspectorTest::ClickRow(HWND hList, int nRow, bool bDouble) {
  // The message reads the wanted part from rc.left, then overwrites rc with the row's rectangle.
  RECT rc{LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(SendMessageW(hList, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc)));
  // The bounds span all columns, so their centre could fall in a later one; a strip 40 wide puts
  // the click 20 from the left edge.
  rc.right = rc.left + 40;  // inside the first column
  POINT pt = CentreOnScreen(hList, rc);
  hl::Click(pt.x, pt.y);
  if (bDouble) hl::Click(pt.x, pt.y);
  Pump();
}

void CInspectorTest::ClickItem(HWND hTree, HTREEITEM hItem, int nButton) {
  RECT rc{};
  std::memcpy(&rc, &hItem, sizeof hItem);  // the item goes in, its rectangle comes out
  // TRUE asks for the label's rectangle instead of the whole line's. The call fails for an item
  // hidden under a collapsed parent.
  ASSERT_TRUE(SendMessageW(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rc)));
  POINT pt = CentreOnScreen(hTree, rc);
  hl::Click(pt.x, pt.y, nButton);
  Pump();
}

void CInspectorTest::Script(std::vector<SModalStep> steps) {
  // The handler outlives this call and may be copied, so all copies share one list of steps and
  // one position.
  auto pSteps = std::make_shared<std::vector<SModalStep>>(std::move(steps));
  auto pNext = std::make_shared<size_t>(0);
  hl::SetIdleHandler([this, pSteps, pNext]() {
    if (*pNext >= pSteps->size()) return false;
    HWND hActive = GetActiveWindow();
    const SModalStep& step = (*pSteps)[*pNext];
    if (!hActive || WindowText(hActive) != step.sCaption) return false;
    // Advanced before the step runs: if the step opens another modal dialog, the nested loop calls
    // this handler again and must find the next step.
    ++*pNext;
    // Script doesn't clear this list, so it grows over all scripts of a test.
    m_ranSteps.push_back(step.sCaption);
    step.fnStep(hActive);
    return true;
  });
}

std::u16string WindowText(HWND hWnd) {
  // Room for 255 characters and the terminator; longer text is cut.
  WCHAR buf[256] = {};
  int n = GetWindowTextW(hWnd, buf, 256);
  return std::u16string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

std::vector<std::u16string> ListColumn(HWND hList, int nColumn) {
  CListCtrl list(hList);
  std::vector<std::u16string> texts;
  for (int i = 0; i < list.GetItemCount(); ++i) texts.emplace_back(list.GetItemText(i, nColumn).GetString());
  return texts;
}

std::vector<std::u16string> TreeChildren(HWND hTree, HTREEITEM hParent) {
  CTreeCtrl tree(hTree);
  std::vector<std::u16string> texts;
  for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h))
    texts.emplace_back(tree.GetItemText(h).GetString());
  return texts;
}

HTREEITEM TreeChild(HWND hTree, HTREEITEM hParent, const std::u16string& sText) {
  CTreeCtrl tree(hTree);
  // Searches direct children only; of equal labels the first wins.
  for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h))
    if (std::u16string(tree.GetItemText(h).GetString()) == sText) return h;
  return nullptr;
}

std::u16string TreeText(HWND hTree, HTREEITEM hItem) {
  return std::u16string(CTreeCtrl(hTree).GetItemText(hItem).GetString());
}

std::u16string ComboItem(HWND hCombo, int nIndex) {
  CStringW s;
  CComboBox(hCombo).GetLBText(nIndex, s);
  return std::u16string(s.GetString());
}

}  // namespace kiv::test
