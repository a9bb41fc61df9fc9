#include "tests/platform/support/WinTestSupport.h"

#include <memory>

#include "platform/backend/Headless.h"

namespace kiv::test {

const WCHAR kTestClass[] = u"KivTestWindow";
const WCHAR kPlainClass[] = u"KivTestPlain";

MessageLog& MessageLog::Get() {
  static MessageLog log;
  return log;
}

std::string MessageLog::NameOf(HWND hwnd) const {
  auto it = m_names.find(hwnd);
  return it == m_names.end() ? "?" : it->second;
}

std::vector<std::string> MessageLog::Table(const std::set<UINT>& messages) const {
  std::vector<std::string> out;
  for (const auto& e : m_entries)
    if (messages.empty() || messages.count(e.msg)) out.push_back(NameOf(e.hwnd) + ":" + MessageName(e.msg));
  return out;
}

std::vector<Received> MessageLog::Of(UINT msg) const {
  std::vector<Received> out;
  for (const auto& e : m_entries)
    if (e.msg == msg) out.push_back(e);
  return out;
}

MessageLog::Handler* MessageLog::HandlerOf(HWND hwnd) {
  auto it = m_handlers.find(hwnd);
  return it == m_handlers.end() ? nullptr : &it->second;
}

std::string MessageName(UINT msg) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
      {WM_CANCELMODE, "WM_CANCELMODE"},
      {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
      {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
      {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCHAR, "WM_SYSCHAR"},
      {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_TIMER, "WM_TIMER"},
      {WM_ENTERIDLE, "WM_ENTERIDLE"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
      {WM_MBUTTONUP, "WM_MBUTTONUP"},
      {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
      {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
      {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
      {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
      {WM_STYLECHANGING, "WM_STYLECHANGING"},
      {WM_STYLECHANGED, "WM_STYLECHANGED"},
      {WM_USER, "WM_USER"},
      {WM_USER + 1, "WM_USER+1"},
      {WM_USER + 2, "WM_USER+2"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
  };
  auto it = names.find(msg);
  if (it != names.end()) return it->second;
  return "0x" + std::to_string(msg);
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& log = MessageLog::Get();
  log.Add(Received{hwnd, msg, wParam, lParam});
  LRESULT result = 0;
  if (auto* h = log.HandlerOf(hwnd); h && (*h)(hwnd, msg, wParam, lParam, &result)) return result;
  if (msg == WM_CREATE)
    if (auto* h = log.CreateHandler(); h && (*h)(hwnd, msg, wParam, lParam, &result)) return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void WinTest::SetUp() {
  platform::headless::Reset();
  for (const WCHAR* name : {kTestClass, kPlainClass}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = name == kTestClass ? CS_DBLCLKS : 0;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = name;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    RegisterClassExW(&wc);  // the second test finds them registered
  }
  Log().Clear();
  Log().ClearHandlers();
}

void WinTest::TearDown() {
  platform::headless::Detach();
  Log().ClearHandlers();
  Log().Clear();
}

HWND WinTest::Top(const std::string& name, RECT rc, DWORD style, DWORD exStyle, const WCHAR* cls, HWND owner) {
  HWND h = CreateWindowExW(exStyle, cls, u"top", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, owner,
                           nullptr, nullptr, nullptr);
  Log().Name(h, name);
  return h;
}

HWND WinTest::Child(const std::string& name, HWND parent, int id, RECT rc, DWORD style, const WCHAR* cls) {
  HWND h = CreateWindowExW(0, cls, u"child", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  Log().Name(h, name);
  return h;
}

void WinTest::Script(std::vector<std::function<void()>> steps) {
  auto shared = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
  auto next = std::make_shared<size_t>(0);
  platform::headless::SetIdleHandler([shared, next]() {
    if (*next >= shared->size()) return false;
    (*shared)[(*next)++]();
    return true;
  });
}

}  // namespace kiv::test
