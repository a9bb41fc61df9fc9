// A headless TestKivUI, as a user runs it for a screenshot without a display:
// its clock runs virtually, but its log records and trace files carry the
// machine's date and time.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e_support/Process.h"
#include "tests/support/TempFolder.h"

namespace kiv::test {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  std::erase(text, '\0');  // the stamps are ASCII in any of the log's encodings
  return text;
}

// Seconds since 1970 of a local date and time.
std::time_t LocalSeconds(const std::smatch& m) {
  std::tm t{};
  t.tm_year = std::stoi(m[1]) - 1900;
  t.tm_mon = std::stoi(m[2]) - 1;
  t.tm_mday = std::stoi(m[3]);
  t.tm_hour = std::stoi(m[4]);
  t.tm_min = std::stoi(m[5]);
  t.tm_sec = std::stoi(m[6]);
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Every date and time the pattern finds in the text.
std::vector<std::time_t> Stamps(const std::string& text, const std::regex& pattern) {
  std::vector<std::time_t> stamps;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    stamps.push_back(LocalSeconds(*it));
  return stamps;
}

TEST(TestKivUIHeadless, DatesItsLogAndTraceFilesWithTheMachinesTime) {
  // The log and its settings lie beside the program: a link to it in a
  // scratch folder keeps the build's own log out of the test.
  CTempFolder folder("kiv-headless-dates");
  const std::filesystem::path program = folder / "testkivui";
  std::error_code error;
  std::filesystem::create_hard_link(KIV_TESTKIVUI, program, error);
  if (error) std::filesystem::copy_file(KIV_TESTKIVUI, program);
  std::ofstream(folder / "TestKivUI.log.xml")
      << "<LogSettings><FACTORY class=\"Kiv::Log::File::CLogFactory\" autoflush=\"true\"/><FILTERLIST>"
         "<FILTER subject=\"CKivUIPanelLoader\" minlevel=\"0\" maxlevel=\"10\"/></FILTERLIST></LogSettings>";
  std::ofstream(folder / "cut.xml") << "<KivUI><WindowFramePanel name=\"f\" size=\"{40,40}\">";

  const std::time_t before = std::time(nullptr);
  const e2e::ProcessResult r = e2e::RunProcess({program.string(), (folder / "cut.xml").string(), "--seconds", "1"},
                                               e2e::kWaitLimit, {{"KIV_PLATFORM", "headless"}});
  const std::time_t after = std::time(nullptr);
  ASSERT_TRUE(r.bStarted && !r.bTimedOut) << r.sOutput;

  const std::regex record(R"(\[(\d{4})/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d)\])");
  const std::vector<std::time_t> records = Stamps(ReadAll(folder / "TestKivUI.log"), record);
  ASSERT_FALSE(records.empty()) << "the failed load wrote no record";
  std::string traceNames;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().filename().string().starts_with("TestKivUI[")) traceNames += entry.path().filename().string();
  const std::regex traceName(R"(\[(\d{4})-(\d\d)-(\d\d) (\d\d)\.(\d\d)\.(\d\d)\])");
  const std::vector<std::time_t> traces = Stamps(traceNames, traceName);
  ASSERT_EQ(traces.size(), 1u) << traceNames;

  // Seconds are cut, and the program's clock may run a little ahead while it waits.
  for (const std::time_t stamp : records) {
    EXPECT_GE(stamp, before - 1);
    EXPECT_LE(stamp, after + 2);
  }
  EXPECT_GE(traces[0], before - 1) << traceNames;
  EXPECT_LE(traces[0], after + 2) << traceNames;
}

}  // namespace
}  // namespace kiv::test
