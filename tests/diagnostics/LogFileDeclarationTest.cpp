/*
 * Checks which file and method names an error record carries when KIV_LOG_FILE declares the file
 * name for a namespace. Two sample functions, one of them failing through a helper, write records
 * that the tests read back through a CLogCapture. The helper also stores the line of its
 * assertion, so it must run before the expected text is built.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "diagnostics/KivMethod.h"
#include "tests/diagnostics/support/LogCapture.h"

// Named as one source file of a class split over several would name it.
KIV_LOG_FILE(Kiv::Test::Split, "KivSplitSample");

namespace Kiv::Test::Split {
namespace {

int g_nAssertLine = 0;

void CheckName(const WCHAR* pszOperation, const WCHAR* pszName) {
  KIV_REPORTS_AS(pszOperation);
  // The assertion must stay on the very next line, or the stored number no longer matches the
  // record.
  g_nAssertLine = __LINE__ + 1;
  KIV_ASSERT_POINTER(pszName);
}

HRESULT SetName(const WCHAR* pszName) {
  KIV_METHOD(CKivSplitSample, SetName);
  try {
    // Passing the caller's name on makes the helper's record name SetName. A null name leaves
    // CheckName by way of the assertion, so S_OK is not assigned and the catch yields E_POINTER.
    CheckName(kivFunction_, pszName);
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT Warn() {
  KIV_METHOD_NAMED(u"CKivSplitSample", u"Kiv::Test::Spelt::Out");
  try {
    KIV_WARNING(u"spelt out");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace
}  // namespace Kiv::Test::Split

namespace {

std::vector<std::string> RecordsWithoutPid(const kiv::test::CLogCapture& capture) {
  const std::regex pid(R"(^\[[0-9A-F]+\])");
  std::vector<std::string> records;
  for (const auto& r : capture.ErrorRecords()) records.push_back(std::regex_replace(r, pid, ""));
  return records;
}

// Pads the number to five digits as the records do: 40 gives [00040].
std::string LineField(int nLine) {
  char sz[16];
  snprintf(sz, sizeof sz, "[%05d]", nLine);
  return sz;
}

TEST(LogFileDeclaration, HelperReportsAsItsCallerUnderTheDeclaredFile) {
  kiv::test::CLogCapture capture;
  EXPECT_EQ(Kiv::Test::Split::SetName(nullptr), E_POINTER);
  const std::vector<std::string> expected{LineField(Kiv::Test::Split::g_nAssertLine) +
                                          "[KivSplitSample(Kiv::Test::Split::CKivSplitSample::SetName)] "
                                          "pszName is null."};
  EXPECT_EQ(RecordsWithoutPid(capture), expected);
}

TEST(LogFileDeclaration, SpeltOutNamesKeepTheDeclaredFile) {
  kiv::test::CLogCapture capture;
  EXPECT_EQ(Kiv::Test::Split::Warn(), S_OK);
  const auto records = RecordsWithoutPid(capture);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].ends_with("][KivSplitSample(Kiv::Test::Spelt::Out)] spelt out")) << records[0];
}

}  // namespace
