#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/input/KivUIInput.h"
#include "panel/event/PanelEvents.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"
#include "platform/controls/ControlDefs.h"
#include "tests/controls/support/ScriptedInput.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace {
using namespace kiv::test;
using kiv::platform::headless::PumpMessages;
using Kiv::UX::UI::Panel::CKivUIInput;
using Kiv::UX::UI::Panel::IKivUIInput;

constexpr DWORD kFramedFocusColor = 0xFFC0C000u;
constexpr int kInset = 2;  // the frame of the inputs' images

std::u16string WindowText(HWND hWnd) {
  WCHAR sz[256] = {};
  GetWindowTextW(hWnd, sz, 256);
  return sz;
}

CKivUIInput* AsInput(const std::shared_ptr<IKivUIInput>& pInput) { return dynamic_cast<CKivUIInput*>(pInput.get()); }

// Two inputs, "first" and "second", on a frame of a headless host window;
// Command (17) and InputTextChanged (30) journalled as "<name>:<id>".
class InputEdit : public ScriptedInputTest {
 protected:
  void SetUp() override {
    ScriptedInputTest::SetUp();
    AddFramedFrameImage(m_pRoot, "input.normal", kNormalColor, kInset);
    AddFramedFrameImage(m_pRoot, "input.hot", kHotColor, kInset);
    AddFramedFrameImage(m_pRoot, "input.focus", kFramedFocusColor, kInset);
    AddFramedFrameImage(m_pRoot, "input.disable", kDisableColor, kInset);
    m_pFirst = AddInput(m_pFramePanel, "first", {20, 20, 120, 44}, u"alpha");
    m_pSecond = AddInput(m_pFramePanel, "second", {20, 60, 120, 84}, u"beta");
    Attach();
    MoveTo(300, 200);
  }
  std::shared_ptr<IKivUIInput> AddInput(const PanelPtr& pParent, const char* psName, RECT rc, const WCHAR* pcText) {
    auto pInput = CreateControl<IKivUIInput>(m_pRoot, "CKivUIInput", psName, rc);
    EXPECT_TRUE(pInput);
    if (!pInput) return nullptr;
    EXPECT_EQ(pInput->SetImage("input.normal", "input.hot", "input.focus", "input.disable"), S_OK);
    EXPECT_EQ(pInput->SetText(pcText), S_OK);
    EXPECT_EQ(pParent->Add(pInput), S_OK);
    AddEventRecorder(pInput, m_Journal, psName, {PANEL_EVENT_COMMAND, PANEL_EVENT_INPUT_TEXT_CHANGED});
    return pInput;
  }
  void ClickAt(const std::shared_ptr<IKivUIInput>& pInput) {
    RECT rc;
    pInput->GetRect(&rc);
    Play(step::Click((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  }
  // 1 or 2 for the input that edits, 0 for none.
  int Editing() {
    if (m_pFirst && AsInput(m_pFirst)->IsEditing()) return 1;
    if (m_pSecond && AsInput(m_pSecond)->IsEditing()) return 2;
    return 0;
  }
  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const auto& s : *m_Journal)
      if (s.find(":17") != std::string::npos) commands.push_back(s);
    return commands;
  }

  std::shared_ptr<IKivUIInput> m_pFirst, m_pSecond;
};

struct SScript {
  const char* psName;
  std::vector<SInputStep> steps;
  int nEditing;  // the input that edits at the end
  std::u16string sFirst, sSecond;
  std::vector<std::string> commands;
  bool bWantReturn = false;
};

// The centres of the two inputs and a point beside them; Focus acts on the first.
constexpr SInputStep ClickFirst = step::Click(70, 32), ClickSecond = step::Click(70, 72),
                     ClickEmpty = step::Click(250, 200), Tab = step::Tap(VK_TAB),
                     ShiftTab = step::Chord(VK_SHIFT, VK_TAB), Escape = step::Tap(VK_ESCAPE),
                     Return = step::Tap(VK_RETURN), HostFocus = step::Focus();

TEST_F(InputEdit, ScriptedSequencesEndInTheirStates) {
  const SScript scripts[] = {
      {"click edits, all selected", {ClickFirst, step::Type(u"xy")}, 1, u"xy", u"beta", {}},
      {"host focus edits", {HostFocus, step::Type(u"z")}, 1, u"z", u"beta", {}},
      {"tab commits and moves", {ClickFirst, step::Type(u"xy"), Tab}, 2, u"xy", u"beta", {}},
      {"tab wraps", {ClickFirst, Tab, Tab}, 1, u"alpha", u"beta", {}},
      {"shift+tab wraps", {ClickFirst, ShiftTab}, 2, u"alpha", u"beta", {}},
      {"shift+tab back", {ClickSecond, step::Type(u"q"), ShiftTab}, 1, u"alpha", u"q", {}},
      {"escape keeps the text", {ClickFirst, step::Type(u"xy"), Escape}, 0, u"alpha", u"beta", {}},
      {"return commits, then Command", {ClickFirst, step::Type(u"xy"), Return}, 0, u"xy", u"beta", {"first:17"}},
      {"want-return ends nothing", {ClickFirst, step::Type(u"xy"), Return}, 1, u"xy", u"beta", {}, true},
      {"click elsewhere commits", {ClickFirst, step::Type(u"xy"), ClickEmpty}, 0, u"xy", u"beta", {}},
      {"click the other input", {ClickFirst, step::Type(u"xy"), ClickSecond}, 2, u"xy", u"beta", {}},
      {"escape, then a new edit", {ClickFirst, Escape, ClickFirst, Tab}, 2, u"alpha", u"beta", {}},
  };
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.psName);
    TearDown();
    SetUp();
    ASSERT_EQ(m_pFirst->SetWantReturn(script.bWantReturn), S_OK);
    SetSubject(m_pFirst);
    Play(script.steps);
    EXPECT_EQ(Editing(), script.nEditing);
    EXPECT_EQ(std::u16string(m_pFirst->GetText()), script.sFirst);
    EXPECT_EQ(std::u16string(m_pSecond->GetText()), script.sSecond);
    EXPECT_EQ(Commands(), script.commands);
    const PanelPtr pEditing = script.nEditing == 1 ? m_pFirst : script.nEditing == 2 ? m_pSecond : nullptr;
    EXPECT_EQ(KeyFocus(), pEditing);
    if (pEditing) {
      EXPECT_EQ(GetFocus(), dynamic_cast<CKivUIInput*>(pEditing.get())->GetEditWindow());
    }
  }
}

// The edit box lies over the client area inside the image's frame, with the
// input's font and text, everything selected; password mode shows dots.
TEST_F(InputEdit, TheEditBoxCoversTheClientAreaWithTheInputsText) {
  ASSERT_EQ(m_pSecond->SetPassword(TRUE), S_OK);
  for (const bool bPassword : {false, true}) {
    SCOPED_TRACE(bPassword);
    const auto& pInput = bPassword ? m_pSecond : m_pFirst;
    ClickAt(pInput);
    const HWND hEdit = AsInput(pInput)->GetEditWindow();
    ASSERT_TRUE(IsWindow(hEdit));
    EXPECT_EQ(GetParent(hEdit), m_hWnd);
    WCHAR szClass[16] = {};
    GetClassNameW(hEdit, szClass, 16);
    EXPECT_EQ(CStringW(szClass).CompareNoCase(u"EDIT"), 0);
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongW(hEdit, GWL_STYLE));
    const DWORD dwExpected = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (bPassword ? ES_PASSWORD : 0u);
    EXPECT_EQ(dwStyle & (dwExpected | ES_PASSWORD | ES_WANTRETURN), dwExpected);
    EXPECT_EQ(GetWindowLongW(hEdit, GWL_EXSTYLE), 0);
    RECT rcInput, rcEdit;
    pInput->GetRect(&rcInput);
    GetWindowRect(hEdit, &rcEdit);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcEdit), 2);
    EXPECT_EQ(rcEdit.left, rcInput.left + kInset);
    EXPECT_EQ(rcEdit.top, rcInput.top + kInset);
    EXPECT_EQ(rcEdit.right, rcInput.right - kInset);
    EXPECT_EQ(rcEdit.bottom, rcInput.bottom - kInset);
    HFONT hFont = nullptr;
    pInput->GetFont(&hFont);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(hEdit, WM_GETFONT, 0, 0)), hFont);
    EXPECT_EQ(WindowText(hEdit), bPassword ? u"beta" : u"alpha");
    DWORD nStart = 1, nEnd = 0;
    SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    EXPECT_EQ(nStart, 0u);
    EXPECT_EQ(nEnd, bPassword ? 4u : 5u);
    if (bPassword) {
      EXPECT_EQ(SendMessageW(hEdit, EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
    }
    EXPECT_EQ(SendMessageW(hEdit, WM_GETDLGCODE, 0, 0), 0x87);
    EXPECT_STREQ(AsInput(pInput)->GetCurrentImageName(), "input.focus");
    Play(step::Tap(VK_ESCAPE));
    EXPECT_FALSE(IsWindow(hEdit));
  }
}

// With a single input in the tree, Tab commits and starts the next edit on
// the same input.
TEST_F(InputEdit, ASingleInputRestartsItsOwnEdit) {
  ASSERT_EQ(m_pFramePanel->Remove(m_pSecond.get()), S_OK);
  ClickAt(m_pFirst);
  Play(step::Type(u"xyz"));
  Play(step::Tap(VK_TAB));
  ASSERT_TRUE(AsInput(m_pFirst)->IsEditing());
  const HWND hEdit = AsInput(m_pFirst)->GetEditWindow();
  EXPECT_EQ(WindowText(hEdit), u"xyz");
  DWORD nStart = 1, nEnd = 0;
  SendMessageW(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
  EXPECT_EQ(nStart, 0u);
  EXPECT_EQ(nEnd, 3u);
  Play(step::Tap(VK_ESCAPE));
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), u"xyz");
}

// Every change of the edit box's text raises InputTextChanged from the
// input; committing raises nothing further.
TEST_F(InputEdit, EveryChangeOfTheEditTextRaisesInputTextChanged) {
  auto pAbove = AddRecorder(m_pFrame, nullptr, "frame");
  std::vector<std::pair<int, int>> seen;  // id, route
  pAbove->m_OnEvent = [&](CPanelEvent* pEvent) {
    if (pEvent->m_pSource == m_pFirst.get() && pEvent->m_nId == PANEL_EVENT_INPUT_TEXT_CHANGED)
      seen.push_back({pEvent->m_nId, pEvent->m_nRoute});
  };
  ClickAt(m_pFirst);
  seen.clear();
  Play(step::Type(u"ab"));
  Play(step::Tap(VK_BACK));
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& [nId, nRoute] : seen) EXPECT_EQ(nRoute, PANEL_EVENT_ROUTE_BUBBLE);
  Play(step::Tap(VK_RETURN));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), u"a");
}

// During an edit the text operations work on the edit box; the stored text
// changes only when the edit commits.
TEST_F(InputEdit, SetTextAndGetTextDuringAnEditUseTheEditBox) {
  ClickAt(m_pFirst);
  const HWND hEdit = AsInput(m_pFirst)->GetEditWindow();
  ASSERT_EQ(m_pFirst->SetText(u"changed"), S_OK);
  EXPECT_EQ(WindowText(hEdit), u"changed");
  const std::u16string sCopy = m_pFirst->GetText();
  EXPECT_EQ(sCopy, u"changed");
  EXPECT_EQ(m_pFirst->SetText(nullptr), E_POINTER);
  Play(step::Tap(VK_ESCAPE));
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), u"alpha");
  ClickAt(m_pFirst);
  ASSERT_EQ(m_pFirst->SetText(u"kept"), S_OK);
  Play(step::Tap(VK_TAB));
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), u"kept");
}

// A long text is read whole, not cut at some buffer's size.
TEST_F(InputEdit, ALongEditTextIsReadWhole) {
  const std::u16string sLong(3000, u'w');
  ASSERT_EQ(m_pFirst->SetText(sLong.c_str()), S_OK);
  ClickAt(m_pFirst);
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), sLong);
  Play(step::Tap(VK_END));
  Play(step::Type(u"!"));
  Play(step::Tap(VK_TAB));
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), sLong + u"!");
}

// A text longer than the edit box lets anyone type is the host's to set:
// focusing the input and leaving it without a key keeps it whole.
TEST_F(InputEdit, AnEditWithoutKeysKeepsAHostsLongText) {
  const std::u16string sLong(40000, u'w');
  ASSERT_EQ(m_pFirst->SetText(sLong.c_str()), S_OK);
  ClickAt(m_pFirst);
  ASSERT_EQ(Editing(), 1);
  ClickAt(m_pSecond);
  ASSERT_EQ(Editing(), 2);
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), sLong);
}

TEST_F(InputEdit, TheEditBoxFollowsAnAncestorsMoveAndVisibility) {
  PanelPtr pParent;
  ASSERT_EQ(m_pRoot->CreatePanel(0, "CKivUIPanel", nullptr, &pParent), S_OK);
  const RECT rcParent = {100, 100, 300, 200};
  pParent->SetRect(&rcParent);
  ASSERT_EQ(m_pFramePanel->Add(pParent), S_OK);
  auto pInner = AddInput(pParent, "inner", {10, 10, 110, 34}, u"deep");
  MoveTo(150, 120);  // the hot image, and with it the frame the edit box keeps clear of
  m_pFrame->SetKeyFocus(pInner);
  const HWND hEdit = dynamic_cast<CKivUIInput*>(pInner.get())->GetEditWindow();
  ASSERT_TRUE(IsWindow(hEdit));
  auto editOrigin = [&] {
    RECT rc;
    GetWindowRect(hEdit, &rc);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    return std::pair<LONG, LONG>(rc.left, rc.top);
  };
  EXPECT_EQ(editOrigin(), (std::pair<LONG, LONG>(110 + kInset, 110 + kInset)));
  const RECT rcMoved = {50, 70, 250, 170};
  ASSERT_EQ(pParent->SetRect(&rcMoved), S_OK);
  EXPECT_EQ(editOrigin(), (std::pair<LONG, LONG>(60 + kInset, 80 + kInset)));
  ASSERT_EQ(pParent->SetVisible(false), S_OK);
  EXPECT_FALSE(IsWindowVisible(hEdit));
  ASSERT_EQ(pParent->SetVisible(true), S_OK);
  EXPECT_TRUE(IsWindowVisible(hEdit));
}

// Removing the input mid-edit commits and destroys the edit box; the input
// then dies without leaving a window behind.
TEST_F(InputEdit, RemovingTheInputMidEditDestroysTheEditBox) {
  ClickAt(m_pFirst);
  Play(step::Type(u"gone"));
  const HWND hEdit = AsInput(m_pFirst)->GetEditWindow();
  ASSERT_EQ(m_pFramePanel->Remove(m_pFirst.get()), S_OK);
  EXPECT_FALSE(IsWindow(hEdit));
  EXPECT_EQ(std::u16string(m_pFirst->GetText()), u"gone");
  EXPECT_EQ(KeyFocus(), nullptr);
  m_pFirst.reset();
  ClickAt(m_pSecond);
  EXPECT_EQ(Editing(), 2);
}

// A host whose Command handler closes the form on Return: the handler
// removes the input, its last owner, while the edit box's key message is
// still running. The input and its edit box go once that message returns.
// Without images, so that no fade holds the input beyond the Return.
TEST_F(InputEdit, ACommandHandlerMayRemoveTheInputOnReturn) {
  auto pPlain = CreateControl<IKivUIInput>(m_pRoot, "CKivUIInput", "plain", {150, 20, 250, 44});
  ASSERT_TRUE(pPlain);
  ASSERT_EQ(m_pFramePanel->Add(pPlain), S_OK);
  AddEventRecorder(pPlain, m_Journal, "plain", {PANEL_EVENT_COMMAND});
  const auto pRemover = AddRecorder(pPlain, nullptr, "remover");
  pRemover->m_OnEvent = [this, &pPlain](CPanelEvent* pEvent) {
    if (pEvent->m_nId != PANEL_EVENT_COMMAND || !pPlain) return;
    EXPECT_EQ(m_pFramePanel->Remove(pPlain.get()), S_OK);
    pPlain.reset();
  };
  ASSERT_EQ(m_pFrame->SetKeyFocus(pPlain), S_OK);
  Play(step::Type(u"done"));
  const std::weak_ptr<IKivUIInput> pWeakPlain = pPlain;
  const HWND hEdit = AsInput(pPlain)->GetEditWindow();
  ASSERT_TRUE(IsWindow(hEdit));
  Play(step::Tap(VK_RETURN));
  EXPECT_TRUE(pWeakPlain.expired());
  EXPECT_FALSE(IsWindow(hEdit));
  EXPECT_EQ(Commands(), std::vector<std::string>{"plain:17"});
  EXPECT_EQ(KeyFocus(), nullptr);
  ClickAt(m_pSecond);
  Play(step::Type(u"next"));
  Play(step::Tap(VK_RETURN));
  EXPECT_EQ(std::u16string(m_pSecond->GetText()), u"next");
}

// An input whose edit box cannot be made.
class CInputWithoutEditBox : public CKivUIInput {
 public:
  using CKivUIInput::CKivUIInput;

 protected:
  HWND CreateEditWindow(HWND, const RECT&, DWORD) override { return nullptr; }
};

// A failed creation records itself and leaves the frame's key focus
// unlocked, so the focus can still move on.
TEST_F(InputEdit, AFailedEditBoxLeavesTheFocusUnlocked) {
  auto pBroken = std::make_shared<CInputWithoutEditBox>(m_pRoot, 0);
  ASSERT_EQ(pBroken->Initialize(), S_OK);
  const RECT rc = {150, 20, 250, 44};
  pBroken->SetRect(&rc);
  ASSERT_EQ(m_pFramePanel->Add(pBroken), S_OK);
  CLogCapture capture;
  ASSERT_EQ(m_pFrame->SetKeyFocus(pBroken), S_OK);
  EXPECT_FALSE(pBroken->IsEditing());
  bool bRecorded = false;
  for (const auto& sRecord : capture.ErrorRecords())
    bRecorded = bRecorded || sRecord.find("CreateWindowExW() failed.") != std::string::npos;
  EXPECT_TRUE(bRecorded);
  EXPECT_EQ(m_pFrame->SetKeyFocus(m_pSecond), S_OK);
  EXPECT_EQ(Editing(), 2);
}

// A disabled input ignores the mouse: no hot image, no focus on a click.
TEST_F(InputEdit, ADisabledInputIgnoresTheMouse) {
  ASSERT_EQ(m_pFirst->SetEnable(false), S_OK);
  PumpMessages();
  EXPECT_STREQ(AsInput(m_pFirst)->GetCurrentImageName(), "input.disable");
  ClickAt(m_pFirst);
  EXPECT_EQ(Editing(), 0);
  EXPECT_EQ(KeyFocus(), nullptr);
  EXPECT_STREQ(AsInput(m_pFirst)->GetCurrentImageName(), "input.disable");
}

}  // namespace
