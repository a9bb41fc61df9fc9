#include <gtest/gtest.h>

#include "platform/Base.h"

namespace {

RECT R(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }

TEST(Rect, PtInRectExcludesRightAndBottom) {
  const RECT rc = R(0, 0, 10, 5);
  struct Case {
    POINT pt;
    BOOL expected;
  } cases[] = {{{0, 0}, TRUE}, {{9, 4}, TRUE}, {{10, 0}, FALSE}, {{0, 5}, FALSE}, {{-1, 2}, FALSE}, {{5, -1}, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(PtInRect(&rc, c.pt), c.expected) << c.pt.x << "," << c.pt.y;
}

TEST(Rect, IsRectEmpty) {
  const RECT cases[] = {R(0, 0, 0, 5), R(0, 0, 5, 0), R(5, 0, 4, 5), R(0, 5, 5, 4)};
  for (const auto& c : cases) EXPECT_TRUE(IsRectEmpty(&c));
  const RECT one = R(3, 3, 4, 4);
  EXPECT_FALSE(IsRectEmpty(&one));
}

TEST(Rect, IntersectRectTable) {
  struct Case {
    RECT a, b, expected;
    BOOL result;
  } cases[] = {
      {R(0, 0, 10, 10), R(5, 5, 15, 15), R(5, 5, 10, 10), TRUE},
      {R(0, 0, 10, 10), R(10, 0, 20, 10), R(0, 0, 0, 0), FALSE},  // touching edges do not overlap
      {R(0, 0, 10, 10), R(2, 2, 3, 3), R(2, 2, 3, 3), TRUE},
      {R(0, 0, 10, 10), R(20, 20, 30, 30), R(0, 0, 0, 0), FALSE},
      {R(0, 0, 0, 10), R(-5, -5, 5, 5), R(0, 0, 0, 0), FALSE},
  };
  for (const auto& c : cases) {
    RECT out = R(99, 99, 99, 99);
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Rect, UnionRectIgnoresEmptyOperand) {
  struct Case {
    RECT a, b, expected;
    BOOL result;
  } cases[] = {
      {R(0, 0, 10, 10), R(20, 20, 30, 30), R(0, 0, 30, 30), TRUE},
      {R(0, 0, 0, 0), R(20, 20, 30, 30), R(20, 20, 30, 30), TRUE},
      {R(50, 50, 50, 60), R(1, 2, 3, 4), R(1, 2, 3, 4), TRUE},  // zero width: ignored, not a point to include
      {R(1, 2, 3, 4), R(9, 9, 5, 5), R(1, 2, 3, 4), TRUE},
      {R(0, 0, 0, 0), R(5, 5, 5, 5), R(0, 0, 0, 0), FALSE},
  };
  for (const auto& c : cases) {
    RECT out = R(99, 99, 99, 99);
    EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.result);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Rect, SubtractRectOnlyCutsFullSpans) {
  struct Case {
    RECT a, b, expected;
    BOOL result;
  } cases[] = {
      {R(0, 0, 10, 10), R(0, 0, 10, 4), R(0, 4, 10, 10), TRUE},
      {R(0, 0, 10, 10), R(-1, 6, 11, 20), R(0, 0, 10, 6), TRUE},
      {R(0, 0, 10, 10), R(0, 0, 3, 10), R(3, 0, 10, 10), TRUE},
      {R(0, 0, 10, 10), R(2, 2, 4, 4), R(0, 0, 10, 10), TRUE},  // a hole cannot be represented
      {R(0, 0, 10, 10), R(-5, -5, 15, 15), R(0, 0, 0, 0), FALSE},
  };
  for (const auto& c : cases) {
    RECT out{};
    EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), c.result);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(Rect, OffsetInflateEqualSet) {
  RECT rc;
  ASSERT_TRUE(SetRect(&rc, 1, 2, 3, 4));
  OffsetRect(&rc, 10, -2);
  EXPECT_EQ(rc, R(11, 0, 13, 2));
  InflateRect(&rc, 1, 2);
  EXPECT_EQ(rc, R(10, -2, 14, 4));
  RECT same = rc;
  EXPECT_TRUE(EqualRect(&rc, &same));
  same.bottom++;
  EXPECT_FALSE(EqualRect(&rc, &same));
  EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
}

TEST(Macros, SignedCoordinatesAndWords) {
  LPARAM lp = MAKELPARAM(-5, 300);
  EXPECT_EQ(GET_X_LPARAM(lp), -5);
  EXPECT_EQ(GET_Y_LPARAM(lp), 300);
  EXPECT_EQ(LOWORD(0x12345678u), 0x5678);
  EXPECT_EQ(HIWORD(0x12345678u), 0x1234);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(MAKEWPARAM(0, -120)), -120);
  EXPECT_EQ(RGB(1, 2, 3), 0x030201u);
  EXPECT_EQ(MulDiv(10, 3, 4), 8);  // 7.5 rounds away from zero
  EXPECT_EQ(MulDiv(-10, 3, 4), -8);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Errors, HResultFromWin32AndLastError) {
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), static_cast<HRESULT>(0x80070002u));
  EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
  EXPECT_LT(static_cast<HRESULT>(0x8004F002u), 0);
  SetLastError(ERROR_ALREADY_EXISTS);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(kiv::platform::Win32ErrorFromErrno(ENOENT), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(kiv::platform::Win32ErrorFromErrno(EEXIST), ERROR_ALREADY_EXISTS);
}

struct Thing : kiv::platform::HandleObject {
  Thing() : HandleObject(kiv::platform::HandleKind::Event) {}
};

TEST(Handles, StaleAndWrongKindFail) {
  using namespace kiv::platform;
  auto h = RegisterHandle(std::make_shared<Thing>());
  EXPECT_NE(h, 0u);
  EXPECT_NE(FindHandle(h, HandleKind::Event), nullptr);
  SetLastError(0);
  EXPECT_EQ(FindHandle(h, HandleKind::Window), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(UnregisterHandle(h));
  EXPECT_EQ(FindHandle(h, HandleKind::Any), nullptr);
  EXPECT_FALSE(UnregisterHandle(h));
  auto h2 = RegisterHandle(std::make_shared<Thing>());
  EXPECT_NE(h2, h);  // never reused
  UnregisterHandle(h2);
}

}  // namespace
