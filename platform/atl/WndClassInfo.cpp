#include "platform/atl/WndClassInfo.h"

#include <cstdio>
#include <mutex>

#include "platform/atl/AtlModule.h"
#include "platform/base/Errors.h"

namespace ATL {

ATOM CWndClassInfo::Register(WNDPROC* pProc) {
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  if (m_atom == 0) {
    m_wc.hInstance = _AtlBaseModule.GetModuleInstance();
    if (m_bSystemCursor && m_lpszCursorID && !m_wc.hCursor) m_wc.hCursor = LoadCursorW(nullptr, m_lpszCursorID);
    if (!m_wc.lpszClassName) {
      char name[32];
      std::snprintf(name, sizeof(name), "ATL:%p", static_cast<void*>(this));
      size_t i = 0;
      for (; name[i] && i + 1 < sizeof(m_szAutoName) / sizeof(WCHAR); ++i)
        m_szAutoName[i] = static_cast<WCHAR>(name[i]);
      m_szAutoName[i] = 0;
      m_wc.lpszClassName = m_szAutoName;
    }
    pWndProc = m_wc.lpfnWndProc;
    m_atom = RegisterClassExW(&m_wc);
    if (!m_atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
      WNDCLASSEXW existing{};
      existing.cbSize = sizeof(existing);
      m_atom = static_cast<ATOM>(GetClassInfoExW(m_wc.hInstance, m_wc.lpszClassName, &existing));
    }
  }
  if (pProc) *pProc = DefWindowProcW;  // the class's own procedure is the object's; nothing to chain to
  return m_atom;
}

}  // namespace ATL
