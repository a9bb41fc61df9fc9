#pragma once
// The shape of every operation of the framework, in a few lines.
//
// Once per source file that traces or reports, after the includes and before
// the first operation, the file declares the names its records carry:
//   KIV_LOG_FILE(Kiv::UX::UI::Panel);
// The qualified names become "Kiv::UX::UI::Panel::<class>::<method>"; the
// error-log records name the file by its bare name (KivUIPanelTree), from
// __FILE__. A class split over several source files names its one file in
// each of them instead:
//   KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanel");
// A file that declares nothing stops at its first operation with a message;
// only the ..._NAMED forms below, which spell the names out, do without one
// (their records then name the file from __FILE__). A header with templates
// that report declares its own inside a namespace of its own, which the
// templates' lookup finds before the includer's.
//
// An operation with an HRESULT result:
//   HRESULT CKivUIPanel::SetParent(IKivUIPanel* pParent) {
//     KIV_METHOD(CKivUIPanel, SetParent);          // hr = E_FAIL, result trace scope over hr
//     try {
//       KIV_ASSERT_POINTER(pParent);                // "pParent is null.", E_POINTER
//       HRESULT hrCall = pParent->Add(this);
//       KIV_ASSERT_HR(hrCall, u"pParent->Add() failed.[0x%08X]");
//       KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
//       hr = S_OK;
//     }
//     KIV_CATCH(hr)
//     return hr;
//   }
//
// Scopes:
//   KIV_METHOD(cls, method)                HRESULT hr = E_FAIL, traced with its value
//   KIV_TRACE_RESULT(cls, method, result)  a result scope over any result variable
//   KIV_TRACE(cls, method)                 a scope without a result
//   KIV_FUNCTION(cls, method)              only the names, for untraced code that reports
//   ..._NAMED(u"subject", u"Kiv::...::Name"[, result]) the same with names spelt out
//   KIV_REPORTS_AS(pszFunction)            a helper that reports in the name of
//                                          the operation that called it
//   KIV_TRACE_MESSAGE(u"format", ...)      a line inside the open scope
// The scope exists only while tracing is on (one atomic read otherwise) and
// writes its closing line on every way out of the method.
//
// Reports (each fills SErrorLogLocation with the current context, the
// qualified name, __LINE__ and the file's bare name):
//   KIV_ASSERT(cond, hr, u"format", ...)     "Assert" record and throw hr when cond is false
//   KIV_ASSERT_POINTER(p)                    "p is null.", E_POINTER
//   KIV_ASSERT_MEMBER(m_p)                   "m_p is null.", E_UNEXPECTED
//   KIV_ASSERT_HR(hr, u"x() failed.[0x%08X]") when FAILED(hr): "Assert" record with hr, throw hr
//   KIV_THROW_EXCEPTION(hr, u"format", ...)  "Exception" record, throws hr from the entry
//   KIV_WARNING(u"format", ...)              "Warning" record; the operation goes on
//   KIV_WARNING_HR(hr, u"x() failed.[0x%08X]") the same when FAILED(hr)
//   KIV_JUDGE(hr) / KIV_JUDGE_HR(hr)         "Judge": no record, throw hr (when FAILED(hr))
//   KIV_JUDGE_MESSAGE(hr, u"format", ...)    "Judge" with a rare message
//   KIV_SYSTEM_ERROR(u"MoveWindow() failed.[0x%08X]")  "Error" record with
//                                            HRESULT_FROM_WIN32(GetLastError()); goes on
// KIV_CATCH(hr): the two catch clauses of the boundary: standard exceptions
// through ExceptionToHResult, then ATL's exception with its code.

#include <cstddef>
#include <type_traits>

#include "diagnostics/ErrorLogEntry.h"
#include "diagnostics/FunctionTrace.h"
#include "diagnostics/KivErrorCodes.h"
#include "diagnostics/KivException.h"
#include "diagnostics/LogManager.h"
#include "diagnostics/QualifiedName.h"
#include "diagnostics/SourceFileName.h"
#include "platform/Com.h"
#include "platform/Sys.h"

namespace Kiv {

// The context for a report, leaving the thread's last error as it was: a
// report's arguments may read GetLastError after the context was fetched.
inline CLogContext* GetReportLogContext() {
  const DWORD dwLastError = GetLastError();
  CLogContext* pContext = GetCurrentLogContext();
  SetLastError(dwLastError);
  return pContext;
}

}  // namespace Kiv

#define KIV_STRINGIZE2_(x) #x
#define KIV_STRINGIZE_(x) KIV_STRINGIZE2_(x)

// ---- names -----------------------------------------------------------------
namespace Kiv {

// What a source file without KIV_LOG_FILE finds.
struct SUndeclaredLogFile {
  static constexpr bool kDeclared = false;
};

template <class TLogFile, size_t NTail>
consteval auto QualifiedNameOf(const char16_t (&tail)[NTail]) {
  if constexpr (TLogFile::kDeclared)
    return JoinQualifiedName(TLogFile::kszNamespace, tail);
  else
    return JoinQualifiedName(u"", tail);  // the static_assert has already spoken
}

template <class TLogFile, size_t N>
consteval auto SourceFileOf(const char16_t (&path)[N]) {
  if constexpr (TLogFile::kDeclared)
    return TLogFile::kSourceFile;
  else
    return CSourceFileName<N>(path);
}

}  // namespace Kiv

// Each source file has a tag type of its own, which its declaration and its
// operations name. A unity build compiles several files as one unit and
// declares a tag per file, named by KIV_UNITY_ID; a file compiled alone has
// the one below.
#ifdef KIV_UNITY_ID
#define KIV_FILE_TAG_ KIV_UNITY_ID
#else
#define KIV_FILE_TAG_ SKivThisFile_
struct SKivThisFile_;
#endif
#define KIV_CONCAT2_(a, b) a##b
#define KIV_CONCAT_(a, b) KIV_CONCAT2_(a, b)

// The file's KIV_LOG_FILE declares a better match in its unnamed namespace.
constexpr ::Kiv::SUndeclaredLogFile kivLogFileOf_(...) { return {}; }

#define KIV_FIRST_(first, ...) first
#define KIV_LOG_FILE_TYPE_ KIV_CONCAT_(SKivLogFile_, KIV_FILE_TAG_)
#define KIV_LOG_FILE(ns, ...)                                                                  \
  namespace {                                                                                  \
  struct KIV_LOG_FILE_TYPE_ {                                                                  \
    [[maybe_unused]] static constexpr bool kDeclared = true;                                   \
    [[maybe_unused]] static constexpr WCHAR kszNamespace[] = u"" #ns;                          \
    [[maybe_unused]] static constexpr ::Kiv::CSourceFileName kSourceFile{                      \
        u"" KIV_FIRST_(__VA_ARGS__ __VA_OPT__(, ) __FILE__)};                                  \
  };                                                                                           \
  [[maybe_unused]] constexpr KIV_LOG_FILE_TYPE_ kivLogFileOf_(::KIV_FILE_TAG_*) { return {}; } \
  }                                                                                            \
  static_assert(true)

#define KIV_LOG_FILE_OF_SCOPE_() using kivLogFile_ = decltype(kivLogFileOf_(static_cast<::KIV_FILE_TAG_*>(nullptr)))
#define KIV_SOURCE_FILE_() \
  [[maybe_unused]] static constexpr auto kivSourceFile_ = ::Kiv::SourceFileOf<kivLogFile_>(u"" __FILE__)

#define KIV_FUNCTION_NAMED(subject, qualifiedName)                             \
  KIV_LOG_FILE_OF_SCOPE_();                                                    \
  [[maybe_unused]] static constexpr const WCHAR* kivSubject_ = subject;        \
  [[maybe_unused]] static constexpr const WCHAR* kivFunction_ = qualifiedName; \
  KIV_SOURCE_FILE_()

#define KIV_FUNCTION(cls, method)                                                                         \
  KIV_LOG_FILE_OF_SCOPE_();                                                                               \
  static_assert(kivLogFile_::kDeclared,                                                                   \
                "KIV_LOG_FILE(namespace) must come before the first operation of the source file");       \
  static constexpr auto kivQualifiedName_ = ::Kiv::QualifiedNameOf<kivLogFile_>(u"::" #cls "::" #method); \
  [[maybe_unused]] static constexpr const WCHAR* kivSubject_ = u"" #cls;                                  \
  [[maybe_unused]] static constexpr const WCHAR* kivFunction_ = kivQualifiedName_.m_sz;                   \
  KIV_SOURCE_FILE_()

// A helper that reports in the name of the operation that called it, which
// passes its own kivFunction_.
#define KIV_REPORTS_AS(pszFunction)                \
  KIV_LOG_FILE_OF_SCOPE_();                        \
  const WCHAR* const kivFunction_ = (pszFunction); \
  KIV_SOURCE_FILE_()

// ---- scopes ----------------------------------------------------------------
#define KIV_TRACE_SCOPE_() ::Kiv::CFunctionTraceScope kivTrace_(kivSubject_, kivFunction_)
#define KIV_RESULT_SCOPE_(result)                                                                               \
  ::Kiv::CFunctionResultTraceScope<std::remove_reference_t<decltype(result)>> kivTrace_(kivSubject_, &(result), \
                                                                                        kivFunction_)

#define KIV_TRACE(cls, method) \
  KIV_FUNCTION(cls, method);   \
  KIV_TRACE_SCOPE_()
#define KIV_TRACE_NAMED(subject, qualifiedName) \
  KIV_FUNCTION_NAMED(subject, qualifiedName);   \
  KIV_TRACE_SCOPE_()
#define KIV_TRACE_RESULT(cls, method, result) \
  KIV_FUNCTION(cls, method);                  \
  KIV_RESULT_SCOPE_(result)
#define KIV_TRACE_RESULT_NAMED(subject, qualifiedName, result) \
  KIV_FUNCTION_NAMED(subject, qualifiedName);                  \
  KIV_RESULT_SCOPE_(result)
#define KIV_METHOD(cls, method) \
  HRESULT hr = E_FAIL;          \
  KIV_TRACE_RESULT(cls, method, hr)
#define KIV_METHOD_NAMED(subject, qualifiedName) \
  HRESULT hr = E_FAIL;                           \
  KIV_TRACE_RESULT_NAMED(subject, qualifiedName, hr)

#define KIV_TRACE_MESSAGE(...) ::Kiv::WriteTraceMessage(kivTrace_.Get(), __VA_ARGS__)

// ---- reports ---------------------------------------------------------------
#define KIV_LOCATION_(category, bAssert, pExtra)                                                         \
  ::Kiv::SErrorLogLocation {                                                                             \
    ::Kiv::GetReportLogContext(), kivFunction_, __LINE__, kivSourceFile_.m_sz, category, bAssert, pExtra \
  }

#define KIV_ASSERT(cond, hrCode, ...)                                          \
  do {                                                                         \
    if (!(cond)) {                                                             \
      const HRESULT kivCode_ = (hrCode);                                       \
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), __VA_ARGS__); \
      throw ::Kiv::CKivException(kivCode_);                                    \
    }                                                                          \
  } while (0)
#define KIV_ASSERT_POINTER(p) KIV_ASSERT(p, E_POINTER, u"" #p " is null.")
#define KIV_ASSERT_MEMBER(p) KIV_ASSERT(p, E_UNEXPECTED, u"" #p " is null.")
#define KIV_ASSERT_HR(hrCall, pszFormat)                                               \
  do {                                                                                 \
    const HRESULT kivCode_ = (hrCall);                                                 \
    if (FAILED(kivCode_)) {                                                            \
      ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Assert", 1, nullptr), pszFormat, kivCode_); \
      throw ::Kiv::CKivException(kivCode_);                                            \
    }                                                                                  \
  } while (0)

#define KIV_THROW_EXCEPTION(hrCode, ...)                                                       \
  do {                                                                                         \
    const ::Kiv::CKivException kivException_(hrCode);                                          \
    ::Kiv::WriteErrorLogAndThrow(KIV_LOCATION_(u"Exception", 0, &kivException_), __VA_ARGS__); \
  } while (0)

#define KIV_WARNING(...)                                                            \
  do {                                                                              \
    const bool kivSilent_ = false;                                                  \
    ::Kiv::WriteWarningLog(KIV_LOCATION_(u"Warning", 0, &kivSilent_), __VA_ARGS__); \
  } while (0)
#define KIV_WARNING_HR(hrCall, pszFormat)                                                     \
  do {                                                                                        \
    const HRESULT kivCode_ = (hrCall);                                                        \
    if (FAILED(kivCode_)) {                                                                   \
      const bool kivSilent_ = false;                                                          \
      ::Kiv::WriteWarningLog(KIV_LOCATION_(u"Warning", 0, &kivSilent_), pszFormat, kivCode_); \
    }                                                                                         \
  } while (0)

#define KIV_JUDGE_MESSAGE(hrCode, ...)                                      \
  do {                                                                      \
    const HRESULT kivCode_ = (hrCode);                                      \
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Judge", 0, nullptr), __VA_ARGS__); \
    throw ::Kiv::CKivException(kivCode_);                                   \
  } while (0)
#define KIV_JUDGE(hrCode) KIV_JUDGE_MESSAGE(hrCode, static_cast<const WCHAR*>(nullptr))
#define KIV_JUDGE_HR(hrCall)                       \
  do {                                             \
    const HRESULT kivJudged_ = (hrCall);           \
    if (FAILED(kivJudged_)) KIV_JUDGE(kivJudged_); \
  } while (0)

#define KIV_SYSTEM_ERROR(pszFormat)                                                 \
  do {                                                                              \
    const HRESULT kivCode_ = HRESULT_FROM_WIN32(GetLastError());                    \
    ::Kiv::WriteErrorLog(KIV_LOCATION_(u"Error", 0, nullptr), pszFormat, kivCode_); \
  } while (0)

// ---- the boundary ----------------------------------------------------------
#define KIV_CATCH(result)                             \
  catch (const std::exception& kivCaught_) {          \
    (result) = ::Kiv::ExceptionToHResult(kivCaught_); \
  }                                                   \
  catch (const CAtlException& kivCaught_) {           \
    (result) = kivCaught_.m_hr;                       \
  }
