#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/Base.h"
#include "platform/Sys.h"
#include "platform/Win.h"
#include "platform/backend/Headless.h"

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

// A copy as a program makes one: open, empty, fill, close; false when the
// clipboard refused the text.
bool Copy(std::u16string_view s) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  HGLOBAL h = TextBlock(s);
  const bool bTaken = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
  if (!bTaken) GlobalFree(h);
  CloseClipboard();
  return bTaken;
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

// Emptying only drops the text here: the machine's clipboard is set once a
// copy, to its text, or to nothing when the clipboard closes emptied, and
// meanwhile reads as empty.
TEST(Clipboard, ACopySetsTheMachinesClipboardOnce) {
  ASSERT_TRUE(Copy(u"before"));
  const int nSets = kiv::platform::headless::ClipboardSets();
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(kiv::platform::headless::ClipboardSets(), nSets);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  BOOL bOtherSees = TRUE;
  std::thread([&] { bOtherSees = IsClipboardFormatAvailable(CF_UNICODETEXT); }).join();
  EXPECT_FALSE(bOtherSees);
  HGLOBAL h = TextBlock(u"after");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(kiv::platform::headless::ClipboardSets(), nSets + 1);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(kiv::platform::headless::ClipboardSets(), nSets + 2);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(kiv::platform::headless::ClipboardSets(), nSets + 2);  // reading sets nothing
}

// Threads that copy and threads that ask whether there is text share the
// clipboard under its lock: every copy sets the machine's clipboard once,
// and the last one's text is what there is.
TEST(Clipboard, ThreadsCopyAndAskAtTheSameTime) {
  constexpr int kWriters = 4, kAskers = 2, kCopies = 150;
  const int nSets = kiv::platform::headless::ClipboardSets();
  std::atomic<int> nWriting{kWriters};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&, w] {
      const std::u16string text = u"copy " + std::u16string(1, static_cast<char16_t>(u'A' + w));
      for (int i = 0; i < kCopies;)
        if (Copy(text)) ++i;
      --nWriting;
    });
  for (int a = 0; a < kAskers; ++a)
    threads.emplace_back([&] {
      do (void)IsClipboardFormatAvailable(CF_UNICODETEXT);
      while (nWriting > 0);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(kiv::platform::headless::ClipboardSets(), nSets + kWriters * kCopies);
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const std::u16string last = TextIn(GetClipboardData(CF_UNICODETEXT));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(last == u"copy A" || last == u"copy B" || last == u"copy C" || last == u"copy D") << last.size();
}

}  // namespace
