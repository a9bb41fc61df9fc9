#pragma once
// The start of every control's end-to-end test: the test's own X server, OLE,
// a host window class and the panel system, and a window frame panel made
// empty, from a definition file or from a definition text. TearDown detaches
// the frame from its window before anything else goes.

#include <filesystem>
#include <memory>

#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Win.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {

class FrameHostE2e : public e2e::XvfbTest {
 protected:
  // The host window class is registered under the name, with the procedure
  // (DefWindowProcW when none is given).
  explicit FrameHostE2e(LPCWSTR pszHostClass, WNDPROC pfnHostProc = nullptr);

  void SetUp() override;
  void TearDown() override;

  void CreateEmptyFrame();
  void LoadFrame(LPCWSTR pszPath);
  // Writes the text to a temporary file, removed at TearDown, and loads it.
  void LoadFrameFromText(const char* psDefinition);
  // Detaches the frame from its window and lets it go; TearDown does it too.
  void ReleaseFrame();

  template <class I>
  std::shared_ptr<I> Find(const char* psName) {
    std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanel> pPanel;
    m_pFrame->FindUIPanel(psName, &pPanel);
    return std::dynamic_pointer_cast<I>(pPanel);
  }

  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<Kiv::UX::UI::Panel::IKivUIWindowFramePanel> m_pFrame;

 private:
  LPCWSTR m_pszHostClass;
  WNDPROC m_pfnHostProc;
  std::filesystem::path m_Path;
};

}  // namespace kiv::test
