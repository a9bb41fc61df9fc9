#pragma once
// Real windows for the end-to-end tests: a window class whose procedure
// records every message and lets a test answer some of them, and a fixture
// that opens such windows on the test's X server.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "platform/Win.h"
#include "tests/e2e_support/XvfbTest.h"

namespace kiv::test {

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Runs instead of DefWindowProcW when it returns true, with *pResult the answer.
using MessageHandler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

class SdlWindowTest : public e2e::XvfbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level window at rc (screen coordinates), shown with nShow and painted.
  HWND Open(const char16_t* pszTitle, RECT rc, DWORD dwStyle = WS_OVERLAPPEDWINDOW, DWORD dwExStyle = 0,
            HWND hwndOwner = nullptr, int nShow = SW_SHOW);
  void On(HWND hwnd, MessageHandler handler);
  // Paints the client area with fill(hdc, rcClient) in every WM_PAINT.
  void PaintWith(HWND hwnd, std::function<void(HDC, const RECT&)> fill);
  int PaintCount(HWND hwnd) const;

  std::vector<Received> Messages(UINT msg, HWND hwnd = nullptr) const;
  // Messages of any of the kinds, in the order they came.
  std::vector<Received> Messages(std::initializer_list<UINT> msgs, HWND hwnd) const;
  bool WaitForMessage(UINT msg, HWND hwnd, const std::function<bool(const Received&)>& match = nullptr);
  void ClearMessages();

  // Where a window's client area is on the screen.
  static RECT ClientOnScreen(HWND hwnd);
  // The X window with this exact title, once the X server has it (0: none in time).
  static unsigned long XWindowNamed(const std::string& sTitle);
};

// One colour over the whole client area.
std::function<void(HDC, const RECT&)> SolidFill(COLORREF color);

}  // namespace kiv::test
