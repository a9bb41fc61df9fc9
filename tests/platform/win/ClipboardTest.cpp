#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/Base.h"
#include "platform/Sys.h"
#include "platform/Win.h"

namespace {

HGLOBAL Block(const void* pBytes, size_t nBytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, nBytes);
  std::memcpy(GlobalLock(h), pBytes, nBytes);
  GlobalUnlock(h);
  return h;
}

HGLOBAL TextBlock(std::u16string_view s) {
  std::u16string z(s);
  return Block(z.c_str(), (z.size() + 1) * sizeof(char16_t));
}

std::u16string TextIn(HANDLE h) {
  const auto* p = static_cast<const char16_t*>(GlobalLock(h));
  std::u16string s = p ? p : u"<dead>";
  GlobalUnlock(h);
  return s;
}

TEST(GlobalMemory, BlocksAreZeroedCountTheirLocksAndDieWhenFreed) {
  HGLOBAL h = GlobalAlloc(GHND, 8);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 8u);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(GlobalLock(h), p);  // the block never moves
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], 0);
  EXPECT_TRUE(GlobalUnlock(h));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), NO_ERROR);  // unlocked, not failed
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GlobalFree(h), h);
  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  EXPECT_NE(GlobalLock(empty), nullptr);
  GlobalFree(empty);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

TEST(Clipboard, TextGoesInAndComesOutOfTheOpenClipboard) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);

  HGLOBAL h = TextBlock(u"été 日本");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  EXPECT_EQ(TextIn(got), u"été 日本");
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), got);  // the same text, the same block
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);

  // The text ends at its first NUL, or with the block.
  const char16_t inner[] = u"one\0two";
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, Block(inner, sizeof(inner))), nullptr);
  EXPECT_EQ(TextIn(GetClipboardData(CF_UNICODETEXT)), u"one");
  EXPECT_EQ(GlobalSize(h), 0u);  // the clipboard let its old block go
  const char16_t unterminated[] = {u'a', u'b'};
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, Block(unterminated, sizeof(unterminated))), nullptr);
  EXPECT_EQ(TextIn(GetClipboardData(CF_UNICODETEXT)), u"ab");
  // The block the clipboard handed out, given back to it, stays alive.
  HANDLE handedOut = GetClipboardData(CF_UNICODETEXT);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, handedOut), handedOut);
  EXPECT_EQ(TextIn(handedOut), u"ab");
  EXPECT_EQ(TextIn(GetClipboardData(CF_UNICODETEXT)), u"ab");

  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
}

TEST(Clipboard, RefusalsLeaveTheBlockToTheCallerAndSayWhy) {
  HGLOBAL h = TextBlock(u"kept");
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CLIPBOARD_NOT_OPEN);
  EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(0x7777)));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(OpenClipboard(nullptr));  // the thread that has it open may open it again
  EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  HGLOBAL dead = TextBlock(u"dead");
  GlobalFree(dead);
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, dead), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  // Another thread waits its turn.
  BOOL otherOpened = TRUE;
  DWORD otherError = 0;
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    otherError = GetLastError();
  }).join();
  EXPECT_FALSE(otherOpened);
  EXPECT_EQ(otherError, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseClipboard());
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    if (otherOpened) CloseClipboard();
  }).join();
  EXPECT_TRUE(otherOpened);

  EXPECT_EQ(TextIn(h), u"kept");
  EXPECT_EQ(GlobalFree(h), nullptr);
}

}  // namespace
