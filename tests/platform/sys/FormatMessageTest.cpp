#include <gtest/gtest.h>

#include <string>

#include "platform/base/Errors.h"
#include "platform/sys/FormatMessage.h"

namespace {

TEST(FormatMessage, SystemTexts) {
  struct Case {
    DWORD id;
    const char* text;
  } cases[] = {
      {static_cast<DWORD>(S_OK), "The operation completed successfully.\r\n"},
      {static_cast<DWORD>(S_FALSE), "Incorrect function.\r\n"},
      {static_cast<DWORD>(E_FAIL), "Unspecified error\r\n"},
      {static_cast<DWORD>(E_POINTER), "Invalid pointer\r\n"},
      {static_cast<DWORD>(E_INVALIDARG), "The parameter is incorrect.\r\n"},
      {static_cast<DWORD>(E_OUTOFMEMORY), "Not enough storage is available to complete this operation.\r\n"},
      {static_cast<DWORD>(E_UNEXPECTED), "Catastrophic failure\r\n"},
      {static_cast<DWORD>(E_NOTIMPL), "Not implemented\r\n"},
      {static_cast<DWORD>(E_NOINTERFACE), "No such interface supported\r\n"},
      {static_cast<DWORD>(E_ACCESSDENIED), "Access is denied.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), "The system cannot find the file specified.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)), "The system cannot find the path specified.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE)), "The handle is invalid.\r\n"},
      {ERROR_SHARING_VIOLATION, "The process cannot access the file because it is being used by another process.\r\n"},
      {0x8004F002u, nullptr},  // the framework's own codes have no system text
      {0x80040100u, nullptr},
      {0x00070002u, nullptr},
  };
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  for (const auto& c : cases) {
    char buf[128] = {};
    SCOPED_TRACE(testing::Message() << std::hex << c.id);
    const DWORD n = FormatMessageA(flags, nullptr, c.id, LANG_USER_DEFAULT, buf, sizeof buf, nullptr);
    if (c.text) {
      EXPECT_EQ(n, std::char_traits<char>::length(c.text));
      EXPECT_STREQ(buf, c.text);
    } else {
      EXPECT_EQ(n, 0u);
      EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
      EXPECT_STREQ(buf, "");
    }
  }
}

TEST(FormatMessage, BufferLimitsAndWideForm) {
  const DWORD flags = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  char small[10];
  EXPECT_EQ(FormatMessageA(flags, nullptr, static_cast<DWORD>(E_FAIL), 0, small, sizeof small, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char exact[20];  // "Unspecified error\r\n" is 19 characters
  EXPECT_EQ(FormatMessageA(flags, nullptr, static_cast<DWORD>(E_FAIL), 0, exact, sizeof exact, nullptr), 19u);
  WCHAR wide[64];
  EXPECT_EQ(FormatMessageW(flags, nullptr, static_cast<DWORD>(E_POINTER), 0, wide, 64, nullptr), 17u);
  EXPECT_EQ(std::u16string(wide), u"Invalid pointer\r\n");
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_STRING, "x", 0, 0, exact, sizeof exact, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
