/*
 * Checks GDI calls against known results in four separate tests: stock objects, system colours,
 * objects a program creates, and the clip region of a memory DC. The first two walk a table and
 * then try indices that have no entry. The other two make their own objects, use them and free
 * them, one of them against a count of live handles. Results are read back through other calls,
 * such as GetObjectW and GetClipBox, so a setter and its reader are tested together.
 */
#include <gtest/gtest.h>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace {

TEST(GdiObjects, StockObjectsTable) {
  // The style and color fields are compared for brushes and pens only; the font rows hold 0 there.
  struct Case {
    int index;
    DWORD type;
    UINT style;
    COLORREF color;
  } cases[] = {
      {WHITE_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(255, 255, 255)},
      {LTGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(192, 192, 192)},
      {GRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(128, 128, 128)},
      {DKGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(64, 64, 64)},
      {BLACK_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(0, 0, 0)},
      {NULL_BRUSH, OBJ_BRUSH, BS_NULL, 0},
      {WHITE_PEN, OBJ_PEN, PS_SOLID, RGB(255, 255, 255)},
      {BLACK_PEN, OBJ_PEN, PS_SOLID, RGB(0, 0, 0)},
      {NULL_PEN, OBJ_PEN, PS_NULL, 0},
      {SYSTEM_FONT, OBJ_FONT, 0, 0},
      {DEFAULT_GUI_FONT, OBJ_FONT, 0, 0},
  };
  for (const auto& c : cases) {
    HGDIOBJ h = GetStockObject(c.index);
    ASSERT_NE(h, nullptr) << c.index;
    EXPECT_EQ(h, GetStockObject(c.index));
    EXPECT_EQ(GetObjectType(h), c.type) << c.index;
    if (c.type == OBJ_BRUSH) {
      LOGBRUSH lb{};
      // GetObjectW returns the number of bytes it wrote, so a full copy equals the size of the
      // structure.
      EXPECT_EQ(GetObjectW(h, sizeof lb, &lb), static_cast<int>(sizeof lb));
      EXPECT_EQ(lb.lbStyle, c.style);
      EXPECT_EQ(lb.lbColor, c.color);
    } else if (c.type == OBJ_PEN) {
      LOGPEN lp{};
      EXPECT_EQ(GetObjectW(h, sizeof lp, &lp), static_cast<int>(sizeof lp));
      EXPECT_EQ(lp.lopnStyle, c.style);
      EXPECT_EQ(lp.lopnColor, c.color);
    }
    // Deleting a stock object succeeds and changes nothing.
    EXPECT_TRUE(DeleteObject(h));
    EXPECT_EQ(GetObjectType(h), c.type);
  }
  EXPECT_EQ(HOLLOW_BRUSH, NULL_BRUSH);
  // 9 and 15 lie below DEFAULT_GUI_FONT (17), so a check of the upper bound alone would not reject
  // them.
  for (int bad : {-1, 9, 15, 18, 1000}) EXPECT_EQ(GetStockObject(bad), nullptr) << bad;
}

TEST(GdiObjects, SystemColours) {
  struct Case {
    int index;
    COLORREF color;
  } cases[] = {{COLOR_WINDOW, RGB(255, 255, 255)},   {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
               {COLOR_BTNFACE, RGB(212, 208, 200)},  {COLOR_3DSHADOW, RGB(128, 128, 128)},
               {COLOR_HIGHLIGHT, RGB(10, 36, 106)},  {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
               {COLOR_MENU, RGB(212, 208, 200)},     {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
               {COLOR_GRAYTEXT, RGB(128, 128, 128)}, {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
    HBRUSH brush = GetSysColorBrush(c.index);
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush, GetSysColorBrush(c.index));
    LOGBRUSH lb{};
    GetObjectW(brush, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, c.color);
    EXPECT_TRUE(DeleteObject(brush));  // a stock object
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
  }
  for (int bad : {-1, 25, 31, 100}) {
    // 0 is also black, the right answer for COLOR_WINDOWTEXT, so only the null brush tells a bad
    // index apart.
    EXPECT_EQ(GetSysColor(bad), 0u) << bad;
    EXPECT_EQ(GetSysColorBrush(bad), nullptr) << bad;
  }
}

TEST(GdiObjects, CreatedObjectsAndHandles) {
  // Comes before the count, so that handles made here belong to the baseline and do not look like
  // a leak at the end.
  kiv::test::MakeStockObjects();
  const size_t live = kiv::platform::LiveHandleCount();
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_DASH, 3, RGB(4, 5, 6));
  HRGN rgn = CreateRectRgn(10, 20, 0, 5);  // coordinates are ordered
  LOGBRUSH lb{};
  // With no buffer the call returns the size a caller needs.
  EXPECT_EQ(GetObjectW(brush, 0, nullptr), static_cast<int>(sizeof lb));
  GetObjectW(brush, sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
  LOGPEN lp{};
  GetObjectW(pen, sizeof lp, &lp);
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  RECT box{};
  EXPECT_EQ(GetRgnBox(rgn, &box), SIMPLEREGION);
  // Each axis is sorted by itself: x 10 and 0 become 0 to 10, y 20 and 5 become 5 to 20.
  EXPECT_EQ(box, (RECT{0, 5, 10, 20}));
  EXPECT_TRUE(SetRectRgn(rgn, 3, 3, 3, 9));
  EXPECT_EQ(GetRgnBox(rgn, &box), NULLREGION);
  // (3, 3, 3, 9) has zero width, and the box of an empty region reads as all zeros, not as the
  // coordinates given.
  EXPECT_EQ(box, (RECT{0, 0, 0, 0}));
  EXPECT_EQ(GetObjectType(rgn), OBJ_REGION);
  EXPECT_EQ(CreatePen(7, 1, 0), nullptr);
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
  // A handle of another kind is no graphics object.
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(DeleteObject(dc));
  EXPECT_EQ(GetObjectW(dc, 0, nullptr), 0);
  EXPECT_EQ(GetRgnBox(reinterpret_cast<HRGN>(brush), &box), ERROR);
  // Succeeds only if the refused DeleteObject above left the DC alive.
  EXPECT_TRUE(DeleteDC(dc));
  for (HGDIOBJ h : {static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(rgn)})
    EXPECT_TRUE(DeleteObject(h));
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(kiv::platform::LiveHandleCount(), live);
}

TEST(GdiObjects, ClipFunctionsInDeviceCoordinates) {
  const BITMAPINFO bmi{{sizeof(BITMAPINFOHEADER), 20, -10, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
  HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bm);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 10}));
  SetViewportOrgEx(dc, 5, 2, nullptr);  // the clip stays; its logical box moves
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // Logical is device minus origin: x runs from 0 - 5 = -5 to 20 - 5 = 15, y from 0 - 2 = -2 to 10
  // - 2 = 8.
  EXPECT_EQ(box, (RECT{-5, -2, 15, 8}));
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 4, 4), SIMPLEREGION);  // logical (0,0,4,4) = device (5,2,9,6)
  SetViewportOrgEx(dc, 0, 0, nullptr);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{5, 2, 9, 6}));
  EXPECT_EQ(IntersectClipRect(dc, 8, 0, 20, 3), SIMPLEREGION);
  GetClipBox(dc, &box);
  // (5, 2, 9, 6) and (8, 0, 20, 3) share x 8 to 9 and y 2 to 3, a single pixel.
  EXPECT_EQ(box, (RECT{8, 2, 9, 3}));
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 1, 1), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  HRGN outside = CreateRectRgn(30, 30, 40, 40);
  EXPECT_EQ(SelectClipRgn(dc, outside), NULLREGION);  // beyond the bitmap
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 10}));
  EXPECT_EQ(SelectClipRgn(dc, reinterpret_cast<HRGN>(bm)), ERROR);
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HRGN>(0x4)), nullptr);
  POINT prev{};
  EXPECT_TRUE(OffsetViewportOrgEx(dc, 3, 4, &prev));
  EXPECT_TRUE(OffsetViewportOrgEx(dc, 1, 1, &prev));
  // The calls add up and prev gets the origin before the move: the second call goes from (3, 4) to
  // (4, 5) and reports (3, 4).
  EXPECT_EQ(prev, (POINT{3, 4}));
  EXPECT_FALSE(GetViewportOrgEx(dc, nullptr));
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  DeleteObject(outside);
  // The bitmap has to leave the DC before it is deleted, as GDI does not delete a selected bitmap.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bm);
}

}  // namespace
