#pragma once
// Function-trace scopes: an opening line when a traced method starts, one
// more indentation level for the lines written while it runs, and a closing
// line (with the method's result) when it ends, on every path out of it.

#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

#include "diagnostics/LogContext.h"
#include "diagnostics/LogManager.h"

namespace Kiv {

constexpr uint16_t FUNCTION_TRACE_LEVEL = 10;

class CFunctionTraceBase {
 public:
  CFunctionTraceBase(const CFunctionTraceBase&) = delete;
  CFunctionTraceBase& operator=(const CFunctionTraceBase&) = delete;

  bool IsWriting() const { return (m_nFlags & FLAG_WRITING) != 0; }
  // Writes the formatted message inside the scope, one line per line of it.
  int WriteMessageV(const WCHAR* pszFormat, va_list args) const;

 protected:
  static constexpr uint16_t FLAG_WRITING = 1;

  // The scope writes when the context traces and its filter passes the subject at level 10.
  CFunctionTraceBase(const WCHAR* pszSubject, CLogContext* pContext);
  ~CFunctionTraceBase();

  void Open(const WCHAR* pszFunction);
  void Close32(const WCHAR* pszFunction, uint32_t nValue);
  void Close64(const WCHAR* pszFunction, uint64_t nValue);
  void CloseText(const WCHAR* pszFunction, const WCHAR* pszValue);
  void CloseBool(const WCHAR* pszFunction, unsigned char byValue);
  void ClosePlain(const WCHAR* pszFunction);

  uint16_t m_nFlags = 0;
  uint16_t m_nLevel = FUNCTION_TRACE_LEVEL;
  CLogContext* m_pContext;
  const WCHAR* m_pszSubject;
  Log::IOutputFilter* m_pFilter = nullptr;  // one reference while the scope writes
};

// The scope of a method without a result.
class CFunctionTrace : public CFunctionTraceBase {
 public:
  CFunctionTrace(const WCHAR* pszSubject, const WCHAR* pszFunction, CLogContext* pContext);
  ~CFunctionTrace();

 private:
  const WCHAR* m_pszFunction = nullptr;
};

// The scope of a method whose result lives in *pResult; the closing line
// shows the value it holds when the scope ends.
template <typename T>
class CFunctionResultTrace : public CFunctionTraceBase {
 public:
  CFunctionResultTrace(const WCHAR* pszSubject, T* pResult, CLogContext* pContext, const WCHAR* pszFunction)
      : CFunctionTraceBase(pszSubject, pContext) {
    if (!IsWriting()) return;
    m_pResult = pResult;
    m_pszFunction = pszFunction;
    Open(pszFunction);
  }
  ~CFunctionResultTrace() {
    if (IsWriting()) WriteClosing();
  }

 private:
  void WriteClosing() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
      unsigned char byValue;  // the stored byte: anything but 1 reads as false
      std::memcpy(&byValue, m_pResult, 1);
      CloseBool(m_pszFunction, byValue);
    } else if constexpr (std::is_same_v<U, const WCHAR*> || std::is_same_v<U, WCHAR*>) {
      CloseText(m_pszFunction, *m_pResult);
    } else if constexpr (std::is_enum_v<U> && sizeof(U) <= 4) {
      Close32(m_pszFunction, static_cast<uint32_t>(static_cast<std::underlying_type_t<U>>(*m_pResult)));
    } else if constexpr (std::is_integral_v<U> && sizeof(U) <= 4) {
      Close32(m_pszFunction, static_cast<uint32_t>(*m_pResult));
    } else if constexpr (sizeof(U) == 8 && std::is_trivially_copyable_v<U>) {
      uint64_t nValue;
      std::memcpy(&nValue, m_pResult, 8);
      Close64(m_pszFunction, nValue);
    } else {
      ClosePlain(m_pszFunction);
    }
  }

  T* m_pResult = nullptr;
  const WCHAR* m_pszFunction = nullptr;
};

// Writes a message inside an open scope. A null format writes nothing and
// returns 0; a null or silent scope returns 1 without formatting; a filter
// that refuses the subject returns 0.
int WriteTraceMessageArgs(const CFunctionTraceBase* pScope, const WCHAR* pszFormat, ...);
template <typename... Args>
int WriteTraceMessage(const CFunctionTraceBase* pScope, const WCHAR* pszFormat, const Args&... args) {
  KIV_CHECK_FORMAT_ARGUMENTS(Args);  // no string objects through "..."
  return WriteTraceMessageArgs(pScope, pszFormat, args...);
}

// Holders that make a scope only while tracing is on, so that with tracing
// off a traced method pays one atomic read and nothing else.
class CFunctionTraceScope {
 public:
  CFunctionTraceScope(const WCHAR* pszSubject, const WCHAR* pszFunction) noexcept {
    if (!IsLogEnabled()) return;
    try {
      m_Trace.emplace(pszSubject, pszFunction, GetCurrentLogContext());
    } catch (...) {  // no context: this call goes untraced
    }
  }
  const CFunctionTraceBase* Get() const { return m_Trace ? &*m_Trace : nullptr; }

 private:
  std::optional<CFunctionTrace> m_Trace;
};

template <typename T>
class CFunctionResultTraceScope {
 public:
  CFunctionResultTraceScope(const WCHAR* pszSubject, T* pResult, const WCHAR* pszFunction) noexcept {
    if (!IsLogEnabled()) return;
    try {
      m_Trace.emplace(pszSubject, pResult, GetCurrentLogContext(), pszFunction);
    } catch (...) {
    }
  }
  const CFunctionTraceBase* Get() const { return m_Trace ? &*m_Trace : nullptr; }

 private:
  std::optional<CFunctionResultTrace<T>> m_Trace;
};

}  // namespace Kiv
