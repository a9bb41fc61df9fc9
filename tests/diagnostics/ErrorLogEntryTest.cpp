/*
 * Checks what a reported error leaves in the log and what the caller gets back. Most tests write
 * through a CLogCapture, which gives access to the log's path and its records, and compare those
 * with a prefix built from process id, line, file and method. A sample widget runs the reporting
 * paths inside real methods, where the returned HRESULT matters as much as the text. The last
 * tests cover the mapping from exceptions to HRESULTs and the exception's own message.
 */
#include <gtest/gtest.h>

#include <new>
#include <regex>
#include <stdexcept>

#include "diagnostics/KivMethod.h"
#include "tests/diagnostics/support/KivSampleWidget.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace {
using kiv::test::CLogCapture;

// The process id as the log prints it: upper-case hex without padding. Eight digits and the
// terminator fit easily into 16 bytes.
std::string Pid() {
  char sz[16];
  snprintf(sz, sizeof sz, "%X", static_cast<unsigned>(GetCurrentProcessId()));
  return sz;
}

// Only line and file vary; the method name is fixed, so expected prefixes can spell it out. Tests
// that need pExtra set it on the returned copy.
Kiv::SErrorLogLocation Location(int nLine, const WCHAR* pszFile) {
  return {Kiv::GetCurrentLogContext(),
          u"Kiv::UX::UI::Panel::CKivUIWindowFramePanel::SetMouseCapture",
          nLine,
          pszFile,
          u"Assert",
          1,
          nullptr};
}

// CR and LF both end a line, and runs of them leave no empty records: "a\r\n\r\nb" gives two
// records, and a message of nothing but breaks gives none. A tab is ordinary text. Each record
// repeats the full prefix.
TEST(ErrorLogEntry, SplitsTheMessageIntoPrefixedLines) {
  struct Case {
    const WCHAR* message;
    std::vector<std::string> lines;
  } cases[] = {
      {u"pPanel is null.", {"pPanel is null."}},
      {u"a\r\n\r\nb", {"a", "b"}},
      {u"\r\n\n\r", {}},
      {u"", {}},
      {u"\ra\n", {"a"}},
      {u"one\ntwo\rthree", {"one", "two", "three"}},
      {u"tab\tstays", {"tab\tstays"}},
  };
  const std::string prefix =
      "[" + Pid() + "][01434][KivUIWindowFramePanel(Kiv::UX::UI::Panel::CKivUIWindowFramePanel::SetMouseCapture)] ";
  for (const auto& c : cases) {
    // A new capture for each case keeps the records of earlier cases out of the comparison.
    CLogCapture capture;
    Kiv::WriteErrorLog(Location(1434, u"KivUIWindowFramePanel"), u"%s", c.message);
    std::vector<std::string> expected;
    for (const auto& line : c.lines) expected.push_back(prefix + line);
    EXPECT_EQ(capture.ErrorRecords(), expected) << kiv::platform::Utf16ToUtf8(c.message);
  }
}

TEST(ErrorLogEntry, PrefixFieldsAndTheHeader) {
  struct Case {
    int nLine;
    const WCHAR* pszFile;
    std::string field;
  } cases[] = {
      {7, u"KivUIPanel", "[00007][KivUIPanel("},
      {123456, u"KivUIPanel", "[123456][KivUIPanel("},
      {12, u"panel/sub/KivUIPanel.cpp", "[00012][KivUIPanel.cpp("},
      {12, u"panel\\sub\\KivUIPanel", "[00012][KivUIPanel("},
  };
  for (const auto& c : cases) {
    CLogCapture capture;
    Kiv::WriteErrorLog(Location(c.nLine, c.pszFile), u"x %d [0x%08X]", 5, E_POINTER);
    Kiv::WriteErrorLog(Location(c.nLine, c.pszFile), u"second");
    const auto records = capture.ErrorRecords();
    ASSERT_EQ(records.size(), 2u);
    // The 2 stands for the brackets around the process id. With an id of four digits and
    // "[00007][KivUIPanel(", 4 + 2 + 19 = 25 characters are compared.
    EXPECT_EQ(records[0].substr(0, Pid().size() + 2 + c.field.size()), "[" + Pid() + "]" + c.field);
    EXPECT_TRUE(records[0].ends_with(")] x 5 [0x80004003]")) << records[0];

    // One header per error-log object: three lines before the first record only.
    const auto lines = kiv::test::SplitLines(kiv::test::ReadFileBytes(capture.ErrorLogPath()));
    // Three header lines and two records: the second write adds no header of its own.
    ASSERT_EQ(lines.size(), 5u);
    const std::regex stamp(R"(^\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\])");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
    // The stamp "[YYYY/MM/DD hh:mm:ss]" is 21 characters long, so the process id starts at offset
    // 21.
    EXPECT_EQ(lines[0].substr(21), "[" + Pid() + "] ------------------------------");
    // The 4 extra characters are the two brackets, the space and the slash that begins an absolute
    // path.
    EXPECT_EQ(lines[1].substr(21, Pid().size() + 4), "[" + Pid() + "] /");
    EXPECT_EQ(lines[2], lines[0]);
  }
}

TEST(ErrorLogEntry, NullFormatAndSilencedWarningWriteNothing) {
  CLogCapture capture;
  Kiv::WriteErrorLog(Location(1, u"F"), nullptr);
  // pExtra holds only the address of this flag, so the flag must live until the warning is
  // written.
  const bool bSilent = true;
  Kiv::SErrorLogLocation warning = Location(1, u"F");
  warning.pExtra = &bSilent;
  Kiv::WriteWarningLog(warning, u"never");
  // Not even the header is written, so the file does not come into being.
  EXPECT_FALSE(std::filesystem::exists(capture.ErrorLogPath()));
}

TEST(ErrorLogEntry, WriteErrorLogAndThrowThrowsTheGivenException) {
  CLogCapture capture;
  const Kiv::CKivException exception(KIV_E_NOT_FOUND);
  Kiv::SErrorLogLocation location = Location(3, u"F");
  location.pExtra = &exception;
  try {
    Kiv::WriteErrorLogAndThrow(location, u"font is not found.");
    // FAIL returns from the test instead of throwing, so by default the handler below does not
    // catch it.
    FAIL() << "did not throw";
  } catch (const Kiv::CKivException& e) {
    EXPECT_EQ(e.m_hr, KIV_E_NOT_FOUND);
  }
  // The record is written before the exception leaves the call, so it is there although the call
  // did not return normally.
  ASSERT_EQ(capture.ErrorRecords().size(), 1u);
  EXPECT_TRUE(capture.ErrorRecords()[0].ends_with("] font is not found."));
}

TEST(ErrorLogEntry, EachKindOfReport) {
  using kiv::test::CKivSampleWidget;
  // Each row pairs the HRESULT a widget method returns with the records it leaves. An assertion or
  // a reported exception is logged and returned, a judged failure is returned without a record,
  // and warnings and errors are logged while the method still returns S_OK. Move turns a system
  // error into an HRESULT for its text, so access denied (5) reads 0x80070005, and 0 stays
  // 0x00000000. Exceptions raised through Fail become codes and leave no record.
  struct Case {
    const char* name;
    std::function<HRESULT(CKivSampleWidget&)> call;
    HRESULT hr;
    std::vector<std::string> records;  // the text after the prefix's line field
  } cases[] = {
      {"Assert",
       [](auto& w) { return w.SetName(nullptr); },
       E_POINTER,
       {"[KivSampleWidget(kiv::test::CKivSampleWidget::SetName)] pszName is null."}},
      {"Assert passes", [](auto& w) { return w.SetName(u"a"); }, S_OK, {}},
      {"Exception",
       [](auto& w) { return w.Find(u"font"); },
       KIV_E_NOT_FOUND,
       {"[KivSampleWidget(kiv::test::CKivSampleWidget::Find)] font is not found."}},
      {"Judge", [](auto& w) { return w.Forward(KIV_E_NOT_FOUND); }, KIV_E_NOT_FOUND, {}},
      {"Judge lets success through", [](auto& w) { return w.Forward(S_FALSE); }, S_FALSE, {}},
      {"Warning",
       [](auto& w) { return w.Notify(E_FAIL); },
       S_OK,
       {"[KivSampleWidget(kiv::test::CKivSampleWidget::Notify)] pChild->OnUIEvent() failed.[0x80004005]"}},
      {"Error",
       [](auto& w) { return w.Move(ERROR_ACCESS_DENIED); },
       S_OK,
       {"[KivSampleWidget(kiv::test::CKivSampleWidget::Move)] MoveWindow() failed.[0x80070005]"}},
      {"Error without a code",
       [](auto& w) { return w.Move(0); },
       S_OK,
       {"[KivSampleWidget(kiv::test::CKivSampleWidget::Move)] MoveWindow() failed.[0x00000000]"}},
      {"allocation failure", [](auto& w) { return w.Fail(0); }, E_POINTER, {}},
      {"other standard exception", [](auto& w) { return w.Fail(1); }, KIV_E_UNEXPECTED_EXCEPTION, {}},
      {"ATL exception", [](auto& w) { return w.Fail(2); }, E_OUTOFMEMORY, {}},
      {"thrown CKivException", [](auto& w) { return w.Fail(3); }, KIV_E_INVALID_STATE, {}},
  };
  // Strips the process id and line number, so that the expected texts do not depend on where the
  // widget's source lines stand.
  const std::regex prefix(R"(^\[[0-9A-F]+\]\[\d{5}\])");
  for (const auto& c : cases) {
    CLogCapture capture;
    CKivSampleWidget widget;
    EXPECT_EQ(c.call(widget), c.hr) << c.name;
    std::vector<std::string> records;
    for (const auto& r : capture.ErrorRecords()) records.push_back(std::regex_replace(r, prefix, ""));
    EXPECT_EQ(records, c.records) << c.name;
  }
}

TEST(ErrorLogEntry, ExceptionToHResult) {
  // A CKivException passes on its own code unchanged, even a success code such as S_FALSE.
  EXPECT_EQ(Kiv::ExceptionToHResult(Kiv::CKivException(S_FALSE)), S_FALSE);
  EXPECT_EQ(Kiv::ExceptionToHResult(Kiv::CKivException(KIV_E_NOT_FOUND)), KIV_E_NOT_FOUND);
  EXPECT_EQ(Kiv::ExceptionToHResult(std::bad_alloc()), HResultOf(0x80004003u));
  // std::bad_array_new_length derives from std::bad_alloc, so it gets the same E_POINTER. Other
  // standard exceptions share one code for the unexpected.
  EXPECT_EQ(Kiv::ExceptionToHResult(std::bad_array_new_length()), E_POINTER);
  EXPECT_EQ(Kiv::ExceptionToHResult(std::runtime_error("x")), KIV_E_UNEXPECTED_EXCEPTION);
  EXPECT_EQ(Kiv::ExceptionToHResult(std::exception()), KIV_E_UNEXPECTED_EXCEPTION);
}

TEST(KivException, WhatIsTheSystemTextOrEmpty) {
  const Kiv::CKivException withText(E_INVALIDARG);
  // The text is read from a copy, so copying must carry both the code and the message.
  const Kiv::CKivException copy(withText);
  EXPECT_EQ(copy.m_hr, E_INVALIDARG);
  EXPECT_STRNE(copy.what(), "");
  // Below 128 characters, so the text and its terminator fit into 128 bytes.
  EXPECT_LT(strlen(copy.what()), 128u);
  EXPECT_STREQ(Kiv::CKivException(KIV_E_NOT_FOUND).what(), "");
}

}  // namespace
