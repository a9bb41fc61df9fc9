/*
 * Sets up the display, OLE, the host window class and the panel system, each step resting on the
 * one before, and then leaves it to the derived test to make m_pFrame. The frame makers need
 * m_pSystemObject, so they come after SetUp. Loading from text goes through a file and LoadFrame,
 * and m_Path is set on that route alone.
 */
#include "tests/controls/e2e/FrameHostE2e.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/com/DragDrop.h"

namespace kiv::test {

using namespace Kiv::UX::UI::Panel;

FrameHostE2e::FrameHostE2e(LPCWSTR pszHostClass, WNDPROC pfnHostProc)
    : m_pszHostClass(pszHostClass), m_pfnHostProc(pfnHostProc ? pfnHostProc : DefWindowProcW) {}

void FrameHostE2e::SetUp() {
  e2e::XvfbTest::SetUp();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = m_pfnHostProc;
  wc.lpszClassName = m_pszHostClass;
  RegisterClassExW(&wc);
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  ASSERT_EQ(CreateKivUIPanelSystemFactory(&pFactory), S_OK);
  ASSERT_EQ(pFactory->CreateSystemObject(&m_pSystemObject), S_OK);
}

void FrameHostE2e::CreateEmptyFrame() { ASSERT_EQ(m_pSystemObject->CreateWindowFramePanel(&m_pFrame), S_OK); }

void FrameHostE2e::LoadFrame(LPCWSTR pszPath) {
  ASSERT_EQ(m_pSystemObject->CreateWindowFramePanel(pszPath, &m_pFrame, nullptr), S_OK);
}

void FrameHostE2e::LoadFrameFromText(const char* psDefinition) {
  // The process id and test name keep parallel runs apart.
  m_Path = std::filesystem::temp_directory_path() /
           ("kiv_e2e_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xml");
  // The unnamed stream closes at the end of the statement, so the text is on disk before LoadFrame
  // reads it.
  std::ofstream(m_Path) << psDefinition;
  const std::string sPath = m_Path.string();
  const std::u16string sWidePath(sPath.begin(), sPath.end());
  LoadFrame(sWidePath.c_str());
}

void FrameHostE2e::ReleaseFrame() {
  // A repeated call, or a SetUp that stopped early, finds no frame here.
  if (m_pFrame) m_pFrame->SetWindow(nullptr, false, false);
  m_pFrame.reset();
}

void FrameHostE2e::TearDown() {
  ReleaseFrame();
  if (!m_Path.empty()) {
    // The error_code form keeps a failed removal from throwing.
    std::error_code error;
    std::filesystem::remove(m_Path, error);
  }
  OleUninitialize();
  e2e::XvfbTest::TearDown();
}

}  // namespace kiv::test
