/*
 * Runs a table of command lines through ParseStartupOptions and checks which are refused and what
 * the accepted ones yield. Each row goes behind a made-up program name into a fresh
 * SStartupOptions, so no row sees what an earlier one left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "testapp/app/StartupOptions.h"

namespace kiv::test {
namespace {

using testapp::SStartupOptions;

struct SCase {
  std::vector<const char*> args;
  bool bAccepted;
  const char16_t* pszFile;
  const char* psScreenshot;
  int nSeconds;
  bool bFirstFrame = false;
};

TEST(StartupOptions, ReadsAPathAndTheUnattendedRun) {
  const SCase cases[] = {
      {{}, true, u"", "", 0},
      {{"a.xml"}, true, u"a.xml", "", 0},
      {{"日本.xml", "--seconds", "2"}, true, u"日本.xml", "", 2},
      {{"--screenshot", "s.png", "--seconds", "3", "a.xml"}, true, u"a.xml", "s.png", 3},
      {{"--screenshot", "s.png"}, false, nullptr, nullptr, 0},  // no moment to take it at
      {{"--seconds", "0"}, false, nullptr, nullptr, 0},
      {{"--seconds"}, false, nullptr, nullptr, 0},
      {{"a.xml", "b.xml"}, false, nullptr, nullptr, 0},
      {{"--verbose"}, false, nullptr, nullptr, 0},
      {{"a.xml", "--first-frame"}, true, u"a.xml", "", 0, true},
      {{"--first-frame", "--seconds", "1"}, true, u"", "", 1, true},
  };
  for (const SCase& c : cases) {
    // Takes the place of argv[0], so a row with just "a.xml" is parsed with a count of 2. Unlike
    // main's array, this one has no closing null pointer.
    std::vector<const char*> argv = {"testkivui"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
    SStartupOptions options;
    ASSERT_EQ(testapp::ParseStartupOptions(static_cast<int>(argv.size()), argv.data(), &options), c.bAccepted);
    // A refused row holds null texts, and comparing a string with a null pointer is undefined.
    if (!c.bAccepted) continue;
    EXPECT_EQ(std::u16string(options.sFilePath.GetString()), c.pszFile);
    EXPECT_EQ(options.sScreenshot, c.psScreenshot);
    EXPECT_EQ(options.nSeconds, c.nSeconds);
    EXPECT_EQ(options.bFirstFrame, c.bFirstFrame);
  }
}

}  // namespace
}  // namespace kiv::test
