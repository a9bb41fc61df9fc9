#pragma once
// A recording window procedure and a fixture on the headless backend: tests
// compare the messages their windows received, in order, with a table.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Base.h"
#include "platform/Menu.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

namespace kiv::test {

struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

// Messages every window of the test classes received, with names for tables.
class MessageLog {
 public:
  static MessageLog& Get();
  void Clear() { m_entries.clear(); }
  void Add(const Received& r) { m_entries.push_back(r); }
  const std::vector<Received>& Entries() const { return m_entries; }
  void Name(HWND hwnd, const std::string& name) { m_names[hwnd] = name; }
  std::string NameOf(HWND hwnd) const;
  // "name:WM_X" for every entry whose message is in the set (all when empty).
  std::vector<std::string> Table(const std::set<UINT>& messages = {}) const;
  std::vector<Received> Of(UINT msg) const;

  // Per-window handlers that run instead of DefWindowProcW; returning true
  // means handled, with *pResult the procedure's result.
  using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
  void On(HWND hwnd, Handler h) { m_handlers[hwnd] = std::move(h); }
  void OnCreate(Handler h) { m_createHandler = std::move(h); }
  Handler* HandlerOf(HWND hwnd);
  Handler* CreateHandler() { return m_createHandler ? &m_createHandler : nullptr; }
  void ClearHandlers() {
    m_handlers.clear();
    m_createHandler = nullptr;
  }

 private:
  std::vector<Received> m_entries;
  std::map<HWND, std::string> m_names;
  std::map<HWND, Handler> m_handlers;
  Handler m_createHandler;
};

std::string MessageName(UINT msg);

// "KivTestWindow" (CS_DBLCLKS) and "KivTestPlain" (no double clicks), both
// with the recording procedure.
extern const WCHAR kTestClass[];
extern const WCHAR kPlainClass[];
LRESULT CALLBACK RecordingProc(HWND, UINT, WPARAM, LPARAM);

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Top(const std::string& name, RECT rc, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, DWORD exStyle = 0,
           const WCHAR* cls = kTestClass, HWND owner = nullptr);
  HWND Child(const std::string& name, HWND parent, int id, RECT rc, DWORD style = WS_CHILD | WS_VISIBLE,
             const WCHAR* cls = kTestClass);
  int Pump() { return platform::headless::PumpMessages(); }
  // Runs the steps one per idle spell of a modal loop (a menu's, a dialog's);
  // the fixture that uses it clears the idle handler in its TearDown.
  void Script(std::vector<std::function<void()>> steps);
  MessageLog& Log() { return MessageLog::Get(); }
  std::vector<std::string> Table(const std::set<UINT>& messages = {}) const {
    return MessageLog::Get().Table(messages);
  }
};

}  // namespace kiv::test
