#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kivres/main.h"
#include "platform/Res.h"
#include "platform/Sys.h"

namespace {

using kiv::platform::GetResourceModuleHandle;
using kiv::platform::RegisterResourceTable;
using kiv::platform::RegisterStringTable;
using kiv::platform::SResourceEntry;

static_assert(IDR_HELLO == 101 && IDB_TINY == 103 && IDR_NUMTYPE == 7);

const std::string kHello = "Hello, resources.\n";

// The bytes of a resource, or "<missing>" with the last error kept.
std::string Bytes(HMODULE hModule, LPCWSTR pszName, LPCWSTR pszType) {
  HRSRC hRes = FindResourceW(hModule, pszName, pszType);
  if (!hRes) return "<missing>";
  const DWORD cb = SizeofResource(hModule, hRes);
  const void* p = LockResource(LoadResource(hModule, hRes));
  if (!p) return "<unlockable>";
  return std::string(static_cast<const char*>(p), cb);
}

TEST(ResourceTest, GeneratedTableByIdAndByName) {
  EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCEW(IDR_HELLO), RT_RCDATA), kHello);
  EXPECT_EQ(Bytes(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), RT_RCDATA), kHello);
  EXPECT_EQ(Bytes(nullptr, u"Greeting", u"Text"), kHello);
  EXPECT_EQ(Bytes(nullptr, u"GREETING", u"text"), kHello);
  EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCEW(IDR_PAGE), RT_HTML), kHello);
  EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCEW(IDR_NUMTYPE), MAKEINTRESOURCEW(300)), kHello);
}

TEST(ResourceTest, MissingTypeAndMissingNameAreTold) {
  struct Case {
    LPCWSTR pszName;
    LPCWSTR pszType;
    DWORD dwError;
  };
  const Case cases[] = {
      {MAKEINTRESOURCEW(IDR_HELLO), RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEW(999), RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEW(IDR_HELLO), RT_ICON, ERROR_RESOURCE_TYPE_NOT_FOUND},
      {u"101", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},  // a text is not the number
      {u"Greeting", u"Tex", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {u"Greetings", u"TEXT", ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCEW(IDR_NUMTYPE), u"300", ERROR_RESOURCE_TYPE_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, c.pszName, c.pszType), nullptr);
    EXPECT_EQ(GetLastError(), c.dwError);
  }
}

TEST(ResourceTest, EmptyResourceExistsWithSizeZero) {
  for (WORD id : {WORD{IDR_EMPTY}, WORD{104}}) {
    HRSRC hRes = FindResourceW(nullptr, MAKEINTRESOURCEW(id), RT_RCDATA);
    ASSERT_NE(hRes, nullptr);
    SetLastError(ERROR_INVALID_DATA);
    EXPECT_EQ(SizeofResource(nullptr, hRes), 0u);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_NE(LockResource(LoadResource(nullptr, hRes)), nullptr);
  }
}

TEST(ResourceTest, BitmapResourceHoldsTheDibWithoutFileHeader) {
  const std::string dib = Bytes(nullptr, MAKEINTRESOURCEW(IDB_TINY), RT_BITMAP);
  ASSERT_EQ(dib.size(), 48u);
  DWORD biSize = 0;
  std::memcpy(&biSize, dib.data(), 4);
  EXPECT_EQ(biSize, 40u);
  EXPECT_EQ(dib.substr(40, 6), "\x01\x02\x03\x04\x05\x06");
}

TEST(ResourceTest, SecondModuleHasItsOwnHandleAndTable) {
  static const BYTE kData[] = {'x', 'y'};
  static const SResourceEntry kEntries[] = {{u"Blob", MAKEINTRESOURCEW(5), kData, sizeof kData}};
  ASSERT_TRUE(RegisterResourceTable(u"SecondModule", kEntries, 1));

  HMODULE hSecond = GetResourceModuleHandle(u"secondmodule");
  ASSERT_NE(hSecond, nullptr);
  EXPECT_NE(hSecond, GetModuleHandleW(nullptr));
  EXPECT_EQ(GetResourceModuleHandle(u"SECONDMODULE"), hSecond);
  EXPECT_EQ(Bytes(hSecond, MAKEINTRESOURCEW(5), u"BLOB"), "xy");
  EXPECT_EQ(Bytes(nullptr, MAKEINTRESOURCEW(5), u"BLOB"), "<missing>");
  EXPECT_EQ(Bytes(hSecond, MAKEINTRESOURCEW(IDR_HELLO), RT_RCDATA), "<missing>");
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);

  // A resource handle belongs to the module that found it.
  HRSRC hRes = FindResourceW(hSecond, MAKEINTRESOURCEW(5), u"Blob");
  ASSERT_NE(hRes, nullptr);
  EXPECT_EQ(SizeofResource(nullptr, hRes), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(LoadResource(nullptr, hRes), nullptr);
}

TEST(ResourceTest, ModuleNames) {
  EXPECT_EQ(GetResourceModuleHandle(u"Main"), GetModuleHandleW(nullptr));
  SetLastError(0);
  EXPECT_EQ(GetResourceModuleHandle(u"NoSuchModule"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(GetResourceModuleHandle(nullptr), nullptr);
}

TEST(ResourceTest, ForeignHandlesAreRefused) {
  HMODULE hBogus = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7FFF0000));
  SetLastError(0);
  EXPECT_EQ(FindResourceW(hBogus, MAKEINTRESOURCEW(IDR_HELLO), RT_RCDATA), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  static const SResourceEntry kStranger = {RT_RCDATA, MAKEINTRESOURCEW(1), nullptr, 0};
  HRSRC hStranger = reinterpret_cast<HRSRC>(const_cast<SResourceEntry*>(&kStranger));
  EXPECT_EQ(SizeofResource(nullptr, hStranger), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(LoadResource(nullptr, hStranger), nullptr);
  EXPECT_EQ(LockResource(const_cast<SResourceEntry*>(&kStranger)), nullptr);
  EXPECT_EQ(LockResource(nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);

  HRSRC hRes = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_HELLO), RT_RCDATA);
  ASSERT_NE(hRes, nullptr);
  // A pointer into the middle of an entry is no handle either.
  HRSRC hInside = reinterpret_cast<HRSRC>(reinterpret_cast<BYTE*>(hRes) + 1);
  EXPECT_EQ(LoadResource(nullptr, hInside), nullptr);
  EXPECT_EQ(FreeResource(LoadResource(nullptr, hRes)), FALSE);
}

class LoadStringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterStringTable(u"StringModule", {{1, u"one"}, {17, u"seventeen"}, {18, u""}, {40, u"forty"}});
  }
  HMODULE Module() const { return GetResourceModuleHandle(u"StringModule"); }
};

TEST_F(LoadStringTest, CopiesAndTruncates) {
  WCHAR buffer[32] = {};
  EXPECT_EQ(LoadStringW(Module(), 17, buffer, 32), 9);
  EXPECT_EQ(std::u16string(buffer), u"seventeen");
  EXPECT_EQ(LoadStringW(Module(), 1, buffer, 32), 3);
  EXPECT_EQ(std::u16string(buffer), u"one");
  EXPECT_EQ(LoadStringW(Module(), 40, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"for");
  EXPECT_EQ(LoadStringW(Module(), 40, buffer, 1), 0);
  EXPECT_EQ(buffer[0], 0);
}

TEST_F(LoadStringTest, ZeroBufferSizeGivesPointerToTheResource) {
  const WCHAR* pText = nullptr;
  EXPECT_EQ(LoadStringW(Module(), 40, reinterpret_cast<LPWSTR>(&pText), 0), 5);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(std::u16string(pText, 5), u"forty");
}

TEST_F(LoadStringTest, MissingStrings) {
  WCHAR buffer[8] = {};
  for (UINT id : {2u, 18u, 100u}) {  // in a block, an empty one, no block
    SetLastError(0);
    EXPECT_EQ(LoadStringW(Module(), id, buffer, 8), 0) << id;
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND) << id;
  }
  EXPECT_EQ(LoadStringW(nullptr, 1, buffer, 8), 0);  // the main program has no string table
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
  EXPECT_EQ(LoadStringW(Module(), 1, nullptr, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
