// A failed platform call's HRESULT.

#include <gtest/gtest.h>

#include "platform/base/LastError.h"

namespace {

TEST(LastError, FailedCallGivesAFailureEvenWithoutAnErrorNumber) {
  struct SCase {
    DWORD dwLastError;
    HRESULT hrExpected;
  };
  const SCase cases[] = {
      {ERROR_SUCCESS, E_FAIL},  // the call set nothing: still a failure
      {ERROR_FILE_NOT_FOUND, HResultOf(0x80070002u)},
      {ERROR_ACCESS_DENIED, E_ACCESSDENIED},
      {ERROR_FILE_TOO_LARGE, HResultOf(0x800700DFu)},
      {ERROR_INVALID_WINDOW_HANDLE, HResultOf(0x80070578u)},
  };
  for (const SCase& c : cases) {
    SetLastError(c.dwLastError);
    EXPECT_EQ(kiv::platform::HResultOfLastError(), c.hrExpected) << c.dwLastError;
  }
}

}  // namespace
