/*
 * Runs sample methods under trace settings and compares the lines they log with golden text. A
 * CLogCapture is set up first in each trace test, then the widget or a trace macro runs, and the
 * captured lines are read back once the scopes have closed. Thread ids and times vary, so they are
 * masked before the comparison, except in the thread test, which needs the ids. The Log test goes
 * one layer lower and drives a CLog over an in-memory output.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <thread>

#include "diagnostics/KivMethod.h"
#include "diagnostics/log/Log.h"
#include "tests/diagnostics/support/KivSampleWidget.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace {
using kiv::test::CKivSampleRelay;
using kiv::test::CKivSampleWidget;
using kiv::test::CLogCapture;

// Puts the masked thread and time fields in front of each golden line, so the tables can hold just
// the bars and text.
std::vector<std::string> Tagged(const std::vector<std::string>& lines) {
  std::vector<std::string> tagged;
  for (const auto& line : lines) tagged.push_back("[TID][TIME]" + line);
  return tagged;
}

// Golden lines of Run(2), shared by several tests. A corner opens or closes a scope and one bar
// stands for each scope around it, so Step's corners follow one bar and its text follows two. A
// message with a line break becomes two lines, both with the full prefix.
const std::vector<std::string> kRunTwoSteps = {
    "\u250C kiv::test::CKivSampleWidget::Run()",
    "\u2502\u250C kiv::test::CKivSampleWidget::Step()",
    "\u2502\u2502 step 1",
    "\u2502\u2502 of the run",
    "\u2502\u2514 kiv::test::CKivSampleWidget::Step() : return 0 [0x00000000]",
    "\u2502\u250C kiv::test::CKivSampleWidget::Step()",
    "\u2502\u2502 step 2",
    "\u2502\u2502 of the run",
    "\u2502\u2514 kiv::test::CKivSampleWidget::Step() : return 0 [0x00000000]",
    "\u2514 kiv::test::CKivSampleWidget::Run() : return 0 [0x00000000]",
};

// The expected lines follow the order of the calls. Relay's inner Step must start at the left
// margin: had the relay opened a level, a bar would precede its corner.
TEST(FunctionTrace, NestedCallsAsGoldenLines) {
  CLogCapture capture(CLogCapture::TraceSettings({"CKivSampleWidget"}));
  CKivSampleWidget widget;
  CKivSampleRelay relay;
  EXPECT_EQ(widget.Run(2), S_OK);
  EXPECT_EQ(relay.Relay(widget), S_OK);  // unlisted: no lines, no level of its own
  EXPECT_EQ(widget.SetName(nullptr), E_POINTER);
  widget.Touch();
  EXPECT_FALSE(widget.IsReady(2));
  EXPECT_EQ(widget.Fail(3), KIV_E_INVALID_STATE);

  // Run(2) contributes the first ten lines; the rest come from Relay onwards. Touch closes without
  // a return part, and IsReady shows its bool as a word, without hex.
  std::vector<std::string> expected = kRunTwoSteps;
  expected.insert(expected.end(), {
                                      "\u250C kiv::test::CKivSampleWidget::Step()",
                                      "\u2502 step 0",
                                      "\u2502 of the run",
                                      "\u2514 kiv::test::CKivSampleWidget::Step() : return 0 [0x00000000]",
                                      "\u250C kiv::test::CKivSampleWidget::SetName()",
                                      "\u2502 pszName is null.",  // the error line, at the scope's depth
                                      "\u2514 kiv::test::CKivSampleWidget::SetName() : return -2147467261 [0x80004003]",
                                      "\u250C kiv::test::CKivSampleWidget::Touch()",
                                      "\u2514 kiv::test::CKivSampleWidget::Touch()",
                                      "\u250C kiv::test::CKivSampleWidget::IsReady()",
                                      "\u2514 kiv::test::CKivSampleWidget::IsReady() : return false",
                                      "\u250C kiv::test::CKivSampleWidget::Fail()",
                                      "\u2514 kiv::test::CKivSampleWidget::Fail() : return -2147160060 [0x8004F004]",
                                  });
  EXPECT_EQ(capture.TraceLines(), Tagged(expected));
}

TEST(FunctionTrace, TheDebuggerOutputShowsTheSameLines) {
  CLogCapture capture(
      "<LOG><FACTORY class=\"Kiv::Log::Ods::CLogFactory\"/><FILTERLIST><FILTER subject=\"CKivSampleWidget\" "
      "minlevel=\"0\" maxlevel=\"100\"/></FILTERLIST></LOG>");
  std::vector<std::string> texts;
  // The sink fills a local vector by reference, so the previous sink has to be put back before
  // this test returns.
  auto previous = kiv::platform::SetDebugOutputSink(
      [&](std::u16string_view text) { texts.push_back(kiv::platform::Utf16ToUtf8(text)); });
  CKivSampleWidget widget;
  EXPECT_EQ(widget.Run(2), S_OK);
  kiv::platform::SetDebugOutputSink(previous);

  std::string joined;
  // Joining the outputs would hide a line split over two of them, so the ending of each one and
  // their number are checked as well.
  for (const auto& text : texts) {
    EXPECT_TRUE(text.ends_with("\r\n")) << text;  // one line per output
    joined += text;
  }
  EXPECT_EQ(texts.size(), kRunTwoSteps.size());
  EXPECT_EQ(CLogCapture::MaskTraceLines(joined), Tagged(kRunTwoSteps));
}

TEST(FunctionTrace, ErrorLinesReachTheTraceOfUnlistedClasses) {
  // The widget's class is missing from the filter, so its scopes leave no lines, yet the failure
  // inside Notify still reaches the trace as well as the error log.
  CLogCapture capture(CLogCapture::TraceSettings({"CKivSomethingElse"}));
  CKivSampleWidget widget;
  EXPECT_EQ(widget.Notify(E_FAIL), S_OK);
  // No listed scope is open, so no bar comes first, just the space that parts bars from message
  // text.
  EXPECT_EQ(capture.TraceLines(), Tagged({" pChild->OnUIEvent() failed.[0x80004005]"}));
  EXPECT_EQ(capture.ErrorRecords().size(), 1u);
}

// The ranges 11 to 100 and 0 to 9 leave out level 10 alone between 0 and 100. Both must silence
// the trace, which pins method tracing to that level.
TEST(FunctionTrace, NothingIsTracedOutsideTheRangeOrWithoutSettings) {
  struct Case {
    const char* name;
    std::string settings;
  } cases[] = {
      {"no settings file", ""},
      {"levels 11 to 100",
       "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\" location=\"$DIR\" filename-suffix=\"\"/>"
       "<FILTERLIST><FILTER subject=\"CKivSampleWidget\" minlevel=\"11\" maxlevel=\"100\"/></FILTERLIST></LOG>"},
      {"levels 0 to 9",
       "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\" location=\"$DIR\" filename-suffix=\"\"/>"
       "<FILTERLIST><FILTER subject=\"CKivSampleWidget\" minlevel=\"0\" maxlevel=\"9\"/></FILTERLIST></LOG>"},
      {"file factory, no filter",
       "<LOG><FACTORY class=\"Kiv::Log::File::CLogFactory\" location=\"$DIR\" filename-suffix=\"\"/></LOG>"},
  };
  for (const auto& c : cases) {
    CLogCapture capture(c.settings);
    CKivSampleWidget widget;
    for (int i = 0; i < 50; ++i) widget.Run(3);
    EXPECT_TRUE(capture.TraceLines().empty()) << c.name;
    // The search text ends in a space so that FILTERLIST does not match. A filter turns logging on
    // even if its range lets nothing through, so the two range cases expect 1 and the other two 0.
    EXPECT_EQ(Kiv::g_nLogEnabled.load(), c.settings.find("FILTER ") != std::string::npos ? 1 : 0) << c.name;
  }
}

// Returns the closing line for a result of type T. The inner braces end the scope before the lines
// are read; without them the closing line would not be written yet. Two lines are expected,
// opening and closing, and other counts give a text that no expectation matches.
template <typename T>
std::string ClosingLine(T value) {
  CLogCapture capture(CLogCapture::TraceSettings({"CKivSampleWidget"}));
  { KIV_TRACE_RESULT_NAMED(u"CKivSampleWidget", u"Kiv::Test::Result", value); }
  const auto lines = capture.TraceLines();
  return lines.size() == 2 ? lines[1].substr(std::string("[TID][TIME]").size()) : "<no scope>";
}

// T is spelled out at each call because the type picks the format. Four-byte values get eight hex
// digits and eight-byte values sixteen, and the decimal is signed even for unsigned types, so
// 0xFFFFFFFF reads -1. Other eight-byte types show their raw bits: SIZE{1, 2} has 1 in the low
// half and 2 in the high half, 2 * 4294967296 + 1 = 8589934593. A RECT is larger than that and
// gets no return part.
TEST(FunctionTrace, ClosingLineOfEachResultType) {
  const std::string kName = "\u2514 Kiv::Test::Result()";
  EXPECT_EQ(ClosingLine<HRESULT>(S_OK), kName + " : return 0 [0x00000000]");
  EXPECT_EQ(ClosingLine<HRESULT>(S_FALSE), kName + " : return 1 [0x00000001]");
  EXPECT_EQ(ClosingLine<HRESULT>(E_POINTER), kName + " : return -2147467261 [0x80004003]");
  EXPECT_EQ(ClosingLine<int>(5), kName + " : return 5 [0x00000005]");
  EXPECT_EQ(ClosingLine<UINT>(0xFFFFFFFFu), kName + " : return -1 [0xFFFFFFFF]");
  EXPECT_EQ(ClosingLine<UINT>(0x7FFFFFFFu), kName + " : return 2147483647 [0x7FFFFFFF]");
  EXPECT_EQ(ClosingLine<LONGLONG>(5), kName + " : return 5 [0x0000000000000005]");
  EXPECT_EQ(ClosingLine<LONGLONG>(-1), kName + " : return -1 [0xFFFFFFFFFFFFFFFF]");
  EXPECT_EQ(ClosingLine<ULONGLONG>(0x8000000000000000ull),
            kName + " : return -9223372036854775808 [0x8000000000000000]");
  EXPECT_EQ(ClosingLine<double>(1.0), kName + " : return 4607182418800017408 [0x3FF0000000000000]");
  EXPECT_EQ(ClosingLine<SIZE>(SIZE{1, 2}), kName + " : return 8589934593 [0x0000000200000001]");
  EXPECT_EQ(ClosingLine<bool>(true), kName + " : return true");
  EXPECT_EQ(ClosingLine<bool>(false), kName + " : return false");
  EXPECT_EQ(ClosingLine<const WCHAR*>(u"abc"), kName + " : return abc");
  EXPECT_EQ(ClosingLine<RECT>(RECT{1, 2, 3, 4}), kName);
}

// An output that keeps the lines it is given.
class CCapturedIO : public Kiv::Log::Common::CUnknown<Kiv::Log::ILogIO> {
 public:
  HRESULT Lock() override { return S_OK; }
  HRESULT Unlock() override { return S_OK; }
  // Copies the line as UTF-8, so nothing depends on the caller's buffer after the call.
  int Write(const WCHAR* pszLine) override {
    m_Lines.push_back(kiv::platform::Utf16ToUtf8(pszLine));
    return 0;
  }
  void Flush() override {}
  std::vector<std::string> m_Lines;
};

// The drawing is bounded, not the counter: 200 indents show 127 bars, but 203 unindents then lead
// to 200 - 203 = -3, and the next Indent returns -2. A counter stopped at 127 would give a
// different number. At a negative depth no bars are drawn.
TEST(Log, IndentationIsBoundedAndLineBreaksAreEscaped) {
  CComPtr<CCapturedIO> pIO = new CCapturedIO();
  CComPtr<Kiv::Log::ILog> pLog = new Kiv::Log::CLog(pIO);
  for (int i = 0; i < 200; ++i) pLog->Indent();
  pLog->Write(u"deep");
  for (int i = 0; i < 203; ++i) pLog->Unindent();
  EXPECT_EQ(pLog->Indent(), -2);
  pLog->Unindent();
  pLog->Write(u"a\r\nb");
  // A null text still produces a line, with an empty body.
  pLog->Write(nullptr);

  std::string deep;
  for (int i = 0; i < 127; ++i) deep += "\u2502";
  const auto lines = CLogCapture::MaskTraceLines(pIO->m_Lines[0] + pIO->m_Lines[1] + pIO->m_Lines[2]);
  EXPECT_EQ(lines, (std::vector<std::string>{"[TID][TIME]" + deep + "deep", "[TID][TIME]a\\r\\nb", "[TID][TIME]"}));
  for (const auto& raw : pIO->m_Lines) EXPECT_TRUE(raw.ends_with("\r\n"));
}

// The threads may interleave in the file, but each must keep its own order and depth. With a
// shared depth, one thread's scopes would add bars to the other's lines.
TEST(FunctionTrace, TwoThreadsWriteThroughTheirOwnLogs) {
  CLogCapture capture(CLogCapture::TraceSettings({"CKivSampleWidget"}));
  constexpr int kRuns = 20;
  auto work = [] {
    CKivSampleWidget widget;
    for (int i = 0; i < kRuns; ++i) widget.Run(2);
  };
  std::thread first(work), second(work);
  first.join();
  second.join();

  std::map<std::string, std::vector<std::string>> byThread;
  // Group 1 is the thread id in eight hex digits and group 2 the text after the time. The raw file
  // is read because masking would remove the ids, and a line torn by the other thread is likely to
  // fail the match.
  const std::regex tag(R"(^\[([0-9A-F]{8})\]\[[^\]]*\](.*)$)");
  for (const auto& line : kiv::test::SplitLines(kiv::test::ReadFileBytes(capture.TracePath()))) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, tag)) << line;
    byThread[m[1]].push_back(m[2]);
  }
  std::vector<std::string> expected;
  for (int i = 0; i < kRuns; ++i) expected.insert(expected.end(), kRunTwoSteps.begin(), kRunTwoSteps.end());
  ASSERT_EQ(byThread.size(), 2u);
  for (const auto& [tid, lines] : byThread) EXPECT_EQ(lines, expected) << tid;
}

// A result of 1 means the message was not written for want of a listed scope; a null message gives
// 0 even without a scope.
TEST(FunctionTrace, TraceMessageResults) {
  CLogCapture capture(CLogCapture::TraceSettings({"CKivSampleWidget"}));
  EXPECT_EQ(Kiv::WriteTraceMessage(nullptr, u"x"), 1);
  EXPECT_EQ(Kiv::WriteTraceMessage(nullptr, nullptr), 0);
  {
    KIV_TRACE_NAMED(u"CKivUnlisted", u"Kiv::Test::Unlisted");
    EXPECT_EQ(KIV_TRACE_MESSAGE(u"not written"), 1);
  }
  {
    KIV_TRACE_NAMED(u"CKivSampleWidget", u"Kiv::Test::Listed");
    // Trailing line breaks are dropped, so this gives the single line n=3 and no empty ones after
    // it.
    EXPECT_EQ(KIV_TRACE_MESSAGE(u"%s=%d\r\n\r\n", u"n", 3), 0);
  }
  EXPECT_EQ(capture.TraceLines(), Tagged({"\u250C Kiv::Test::Listed()", "\u2502 n=3", "\u2514 Kiv::Test::Listed()"}));
}

}  // namespace
