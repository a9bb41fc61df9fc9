/*
 * Checks how invalid areas build up, when they turn into WM_PAINT, and which pixels painting may
 * change. InvalidateRect adds to a window's update region, Pump delivers the paint, and BeginPaint
 * hands out a DC clipped to that region and validates it. A visible window starts out wholly
 * invalid, so most tests pump once and clear what was recorded before they invalidate anything
 * themselves. Results are read from the rectangles and flags that Painter records, from the shared
 * message log, and from snapshots of the window's client pixels.
 */
#include <functional>
#include <string>
#include <utility>

#include "platform/Gdi.h"
#include "platform/text/DrawText.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace hl = kiv::platform::headless;

// Drops the top byte, so comparisons ignore alpha. Snapshot words keep red in the high colour byte
// while a COLORREF keeps it in the low one: RGB(255, 0, 0) reads back as 0xFF0000.
uint32_t Rgb(uint32_t word) { return word & 0x00FFFFFFu; }

class Paint : public WinTest {
 protected:
  // Records each WM_PAINT's rectangle and erase flag, and fills the paint
  // rectangle with the window's colour.
  void Painter(HWND hwnd, COLORREF colour) {
    // Setting a handler again for the same window replaces the earlier one, which tests use to
    // change the colour between paints.
    Log().On(hwnd, [this, colour](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      // Sends WM_ERASEBKGND if an erase is pending and validates the update region. Without this
      // call the window would stay invalid and be asked to paint again.
      HDC hdc = BeginPaint(h, &ps);
      paints.push_back(ps.rcPaint);
      // Nonzero if an erase was asked for and WM_ERASEBKGND did not do it.
      erases.push_back(ps.fErase);
      HBRUSH brush = CreateSolidBrush(colour);
      RECT all;
      GetClientRect(h, &all);
      FillRect(hdc, &all, brush);  // clipped to the paint rectangle
      DeleteObject(brush);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    });
  }
  // Both lists gain one entry per paint, so equal indexes belong together. They grow until a test
  // clears them.
  std::vector<RECT> paints;
  std::vector<BOOL> erases;
};

TEST_F(Paint, ThePaintRectangleIsTheBoundingBoxOfTheUpdateRegion) {
  HWND a = Top("A", {0, 0, 200, 100}, WS_POPUP | WS_VISIBLE);
  Painter(a, RGB(255, 0, 0));
  Pump();  // the first paint covers the whole client area
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0], (RECT{0, 0, 200, 100}));
  paints.clear();
  erases.clear();
  Log().Clear();
  RECT r1{10, 10, 20, 20}, r2{50, 30, 60, 90};
  InvalidateRect(a, &r1, FALSE);
  InvalidateRect(a, &r2, FALSE);
  RECT big{150, 50, 400, 400};
  InvalidateRect(a, &big, FALSE);  // clipped to the client area
  Pump();
  ASSERT_EQ(paints.size(), 1u);
  // The first two give {10, 10, 60, 90}; the third is cut to {150, 50, 200, 100}. Their common box
  // is {10, 10, 200, 100}.
  EXPECT_EQ(paints[0], (RECT{10, 10, 200, 100}));
  EXPECT_TRUE(Log().Of(WM_ERASEBKGND).empty());  // no erase was asked for
  EXPECT_EQ(erases[0], FALSE);
  EXPECT_EQ(Pump(), 0);  // validated: no second WM_PAINT
}

TEST_F(Paint, EraseOnlyWhenPendingAndPartialValidation) {
  HWND a = Top("A", {0, 0, 200, 100}, WS_POPUP | WS_VISIBLE);
  Painter(a, RGB(0, 0, 255));
  Pump();
  erases.clear();
  paints.clear();
  Log().Clear();
  InvalidateRect(a, nullptr, TRUE);
  Pump();
  // WM_PAINT comes first because the erase is sent from BeginPaint, inside the paint handler.
  EXPECT_EQ(Table({WM_PAINT, WM_ERASEBKGND}), (std::vector<std::string>{"A:WM_PAINT", "A:WM_ERASEBKGND"}));
  EXPECT_EQ(erases.back(), TRUE);  // nobody erased: the painter should
  RECT left{0, 0, 100, 100}, right{100, 0, 200, 100};
  InvalidateRect(a, nullptr, FALSE);
  ValidateRect(a, &left);
  RECT upd;
  // FALSE keeps the query from sending an erase, so it only reads the region.
  EXPECT_TRUE(GetUpdateRect(a, &upd, FALSE));
  // The whole client area minus its left half is exactly the right half.
  EXPECT_EQ(upd, right);
  ValidateRect(a, &right);
  EXPECT_FALSE(GetUpdateRect(a, &upd, FALSE));
  Log().Clear();
  EXPECT_EQ(Pump(), 0);
}

// Overlapping and scattered invalidations keep the exact union: validating
// what was invalidated, piece by piece, leaves nothing pending.
TEST_F(Paint, OverlappingInvalidationsKeepTheirExactUnion) {
  HWND a = Top("A", {0, 0, 200, 100}, WS_POPUP | WS_VISIBLE);
  Painter(a, RGB(0, 255, 0));
  Pump();
  const RECT rects[] = {{10, 10, 40, 40}, {30, 30, 60, 60}, {20, 0, 25, 100}, {150, 5, 160, 15}, {0, 35, 200, 36}};
  for (const RECT& rc : rects) InvalidateRect(a, &rc, FALSE);
  RECT upd;
  ASSERT_TRUE(GetUpdateRect(a, &upd, FALSE));
  // The third rectangle spans the full height and the last one the full width, so the box is the
  // whole client area.
  EXPECT_EQ(upd, (RECT{0, 0, 200, 100}));
  for (const RECT& rc : rects) {
    // Compares addresses, which works because the loop variable refers to the array element
    // itself. The full-width line is held back for the check below.
    if (&rc == &rects[4]) break;
    ValidateRect(a, &rc);
  }
  ASSERT_TRUE(GetUpdateRect(a, &upd, FALSE));
  // The first three rectangles cut x from 10 to 60 out of the line. The pieces 0 to 10 and 60 to
  // 200 remain, and their box still spans the full width.
  EXPECT_EQ(upd, (RECT{0, 35, 200, 36}));  // only the line's own outside pieces are left
  ValidateRect(a, &rects[4]);
  EXPECT_FALSE(GetUpdateRect(a, &upd, FALSE));
  paints.clear();
  EXPECT_EQ(Pump(), 0);
}

// Scattered invalidations, far more than a handful, stay exact: the paint
// rectangle is their bounding box, and validating each leaves nothing.
TEST_F(Paint, ManyScatteredInvalidationsKeepTheirExactUnion) {
  HWND a = Top("A", {0, 0, 400, 300}, WS_POPUP | WS_VISIBLE);
  Painter(a, RGB(0, 255, 0));
  Pump();
  std::vector<RECT> rects;
  for (int i = 0; i < 1200; ++i) {
    // The steps share no factor with 390 or 290, and the pair repeats only after 11310 steps, so
    // no two of the 1200 pieces start at the same point. The largest right edge is 389 + 6 = 395
    // and the largest bottom 289 + 4 = 293, so the client area clips nothing and box can be
    // compared directly.
    const int x = (i * 37) % 390, y = (i * 53) % 290;
    rects.push_back(RECT{x, y, x + 4 + i % 3, y + 4});
  }
  RECT box{0, 0, 0, 0};
  for (const RECT& rc : rects) {
    InvalidateRect(a, &rc, FALSE);
    // UnionRect ignores an empty rectangle, so the zero start value does not pull the box towards
    // the origin.
    UnionRect(&box, &box, &rc);
  }
  RECT upd;
  ASSERT_TRUE(GetUpdateRect(a, &upd, FALSE));
  EXPECT_EQ(upd, box);
  for (const RECT& rc : rects) ValidateRect(a, &rc);
  EXPECT_FALSE(GetUpdateRect(a, &upd, FALSE));
  paints.clear();
  EXPECT_EQ(Pump(), 0);
}

// Like the system's, the paint DC is clipped to the update region itself,
// not to its bounding box: whatever draws through it changes only the
// invalid pixels, and GetClipBox reports the box of a complex region.
TEST_F(Paint, ThePaintDcDrawsOnlyInsideTheUpdateRegion) {
  // The first two overlap and the third lies apart, so the region differs clearly from its
  // bounding box {10, 10, 70, 80}.
  const RECT pieces[] = {{10, 10, 20, 20}, {15, 15, 30, 25}, {60, 40, 70, 80}};
  // Right and bottom edges are exclusive, as in the rectangles themselves.
  const auto inside = [&](int x, int y) {
    for (const RECT& rc : pieces)
      if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return true;
    return false;
  };
  using Draw = std::function<void(HDC, HWND)>;
  // Each entry draws across the client area with no regard for the pieces, so only the DC's
  // clipping can hold it back.
  const std::pair<const char*, Draw> cases[] = {
      {"FillRect",
       [](HDC hdc, HWND h) {
         RECT all;
         GetClientRect(h, &all);
         HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
         FillRect(hdc, &all, brush);
         DeleteObject(brush);
       }},
      {"SetPixel",
       [](HDC hdc, HWND) {
         for (int y = 0; y < 100; ++y)
           for (int x = 0; x < 100; ++x) SetPixel(hdc, x, y, RGB(0, 0, 255));
       }},
      {"BitBlt from a bitmap",
       [](HDC hdc, HWND) {
         HDC mem = CreateCompatibleDC(nullptr);
         BITMAPINFO bmi{};
         bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
         bmi.bmiHeader.biWidth = 100;
         // A negative height makes the bitmap top-down, with row 0 at the top.
         bmi.bmiHeader.biHeight = -100;
         bmi.bmiHeader.biPlanes = 1;
         bmi.bmiHeader.biBitCount = 32;
         void* bits = nullptr;
         HBITMAP bmp = CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
         HGDIOBJ old = SelectObject(mem, bmp);
         RECT all{0, 0, 100, 100};
         HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
         FillRect(mem, &all, brush);
         BitBlt(hdc, 0, 0, 100, 100, mem, 0, 0, SRCCOPY);
         // The bitmap has to leave the DC before it can be deleted.
         SelectObject(mem, old);
         DeleteObject(bmp);
         DeleteObject(brush);
         DeleteDC(mem);
       }},
      {"BitBlt within the window", [](HDC hdc, HWND) { BitBlt(hdc, 1, 0, 99, 100, hdc, 0, 0, SRCCOPY); }},
      {"DrawText",
       [](HDC hdc, HWND) {
         // Text and background share one colour and the mode is opaque, so the whole text cell
         // turns blue whatever the glyphs look like.
         SetTextColor(hdc, RGB(0, 0, 255));
         SetBkColor(hdc, RGB(0, 0, 255));
         SetBkMode(hdc, OPAQUE);
         for (int y = 0; y < 100; y += 8) {
           RECT line{0, y, 100, 100};
           // DT_NOCLIP lifts the clipping to the line's own rectangle and leaves only the DC's.
           DrawTextW(hdc, u"WWWWWWWWWWWWWWWWWWWW", -1, &line, DT_SINGLELINE | DT_NOCLIP);
         }
       }},
  };
  for (const auto& [name, draw] : cases) {
    HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    Painter(a, RGB(255, 0, 0));
    // Uses up the initial full paint, so that the next WM_PAINT covers the pieces alone.
    Pump();
    // Columns that alternate, so that the copy within the window changes every pixel.
    HDC hdcSetUp = GetDC(a);
    // Odd columns turn blue and even ones stay red. Drawing blue therefore changes only even
    // columns, which is why the check below asks for some change and not for a count.
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (x % 2) SetPixel(hdcSetUp, x, y, RGB(0, 0, 255));
    ReleaseDC(a, hdcSetUp);
    const auto before = hl::SnapshotWindow(a);
    RECT box{}, clip{};
    int nComplexity = 0;
    // A structured binding is captured through a reference of its own.
    Log().On(a, [&, &draw = draw](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
      if (msg != WM_PAINT) return false;
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      box = ps.rcPaint;
      // The return value tells the kind of region, the rectangle only its box; three pieces like
      // these must report a complex one.
      nComplexity = GetClipBox(hdc, &clip);
      draw(hdc, h);
      EndPaint(h, &ps);
      *r = 0;
      return true;
    });
    for (const RECT& rc : pieces) InvalidateRect(a, &rc, FALSE);
    Pump();
    EXPECT_EQ(box, (RECT{10, 10, 70, 80})) << name;
    EXPECT_EQ(clip, box) << name;
    EXPECT_EQ(nComplexity, COMPLEXREGION) << name;
    const auto after = hl::SnapshotWindow(a);
    // This case copies one pixel to the right, so x must show what x - 1 held before. A naive copy
    // from left to right would smear one column along the row. Column 10 is left out because its
    // source, column 9, lies outside the paint box.
    const bool bShifted = std::string(name) == "BitBlt within the window";
    int nChanged = 0, nOutside = 0, nWrong = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        // The copy within the window reads what was there before any of it
        // was written (where its source lies inside the paint DC).
        if (bShifted && inside(x, y) && x > 10 && Rgb(after.At(x, y)) != Rgb(before.At(x - 1, y))) ++nWrong;
        if (Rgb(after.At(x, y)) == Rgb(before.At(x, y))) continue;
        ++nChanged;
        if (!inside(x, y)) ++nOutside;
      }
    EXPECT_GT(nChanged, 0) << name;
    EXPECT_EQ(nOutside, 0) << name;
    EXPECT_EQ(nWrong, 0) << name;
    // Has to happen before the pass ends, since the handler refers to box, clip and nComplexity.
    Log().ClearHandlers();
    DestroyWindow(a);
  }
}

TEST_F(Paint, HiddenWindowsWaitAndUpdateWindowPaintsAtOnce) {
  HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP);
  Painter(a, RGB(0, 255, 0));
  InvalidateRect(a, nullptr, FALSE);
  // The window is invalid but hidden, so no WM_PAINT is produced until it is shown.
  EXPECT_EQ(Pump(), 0);
  ShowWindow(a, SW_SHOWNA);
  Pump();
  paints.clear();
  RECT r{5, 5, 10, 10};
  InvalidateRect(a, &r, FALSE);
  UpdateWindow(a);  // sent, not queued
  // Checked before any Pump, so the paint must have run inside UpdateWindow.
  ASSERT_EQ(paints.size(), 1u);
  EXPECT_EQ(paints[0], r);
  // That paint also validated the window, so nothing is left for the queue.
  EXPECT_EQ(Pump(), 0);
}

TEST_F(Paint, PaintingLandsOnTheSurfaceOnlyInsideThePaintRectangle) {
  HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  Painter(a, RGB(255, 0, 0));
  Pump();
  // Changes only the colour of later paints; the surface stays red until something is invalidated.
  Painter(a, RGB(0, 0, 255));
  RECT r{10, 20, 30, 40};
  InvalidateRect(a, &r, FALSE);
  Pump();
  auto snap = hl::SnapshotWindow(a);
  ASSERT_EQ(snap.nWidth, 100);
  EXPECT_EQ(Rgb(snap.At(10, 20)), 0x0000FFu);  // blue, BGRA words
  // (29, 39) is the last pixel inside {10, 20, 30, 40}. The two checks below take the neighbours
  // just past the right and left edges.
  EXPECT_EQ(Rgb(snap.At(29, 39)), 0x0000FFu);
  EXPECT_EQ(Rgb(snap.At(30, 39)), 0xFF0000u);
  EXPECT_EQ(Rgb(snap.At(9, 20)), 0xFF0000u);
}

TEST_F(Paint, ChildWindowsPaintAtTheirPlaceAfterTheirParent) {
  HWND a = Top("A", {0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
  // The rectangle is in the parent's client coordinates, so the child's own (0, 0) shows at (20,
  // 30) of A.
  HWND c = Child("C", a, 1, {20, 30, 40, 50});
  Painter(a, RGB(255, 0, 0));
  Log().On(c, [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(h, &ps);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    RECT rc{0, 0, 100, 100};
    FillRect(hdc, &rc, brush);  // clipped to the child
    DeleteObject(brush);
    EndPaint(h, &ps);
    *r = 0;
    return true;
  });
  Log().Clear();
  Pump();
  EXPECT_EQ(Table({WM_PAINT}), (std::vector<std::string>{"A:WM_PAINT", "C:WM_PAINT"}));
  auto snap = hl::SnapshotWindow(a);
  EXPECT_EQ(Rgb(snap.At(20, 30)), 0x00FF00u);
  EXPECT_EQ(Rgb(snap.At(39, 49)), 0x00FF00u);
  // The child asked to fill 100 x 100 from its origin, yet the first column past its right edge
  // keeps the parent's red.
  EXPECT_EQ(Rgb(snap.At(40, 49)), 0xFF0000u);
  auto child = hl::SnapshotWindow(c);
  // A child's snapshot has its own size and origin: 40 - 20 = 20 pixels wide.
  EXPECT_EQ(child.nWidth, 20);
  EXPECT_EQ(Rgb(child.At(0, 0)), 0x00FF00u);
}

TEST_F(Paint, GetDcDrawsOnTheClientAreaAndBitBltCopiesOntoTheWindow) {
  HWND a = Top("A", {0, 0, 120, 80}, WS_POPUP | WS_BORDER | WS_VISIBLE);
  Pump();
  HDC mem = CreateCompatibleDC(nullptr);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = 10;
  bmi.bmiHeader.biHeight = -10;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bmp, nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  RECT all{0, 0, 10, 10};
  // Three different channel values, so a swap of red and blue would show up in the comparison.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(mem, &all, brush);
  // Draws outside any WM_PAINT, so no update region limits the copy.
  HDC hdc = GetDC(a);
  ASSERT_NE(hdc, nullptr);
  EXPECT_TRUE(BitBlt(hdc, 5, 5, 10, 10, mem, 0, 0, SRCCOPY));
  EXPECT_EQ(ReleaseDC(a, hdc), 1);
  auto snap = hl::SnapshotWindow(a);
  EXPECT_EQ(snap.nWidth, 118);  // inside the one-pixel border
  EXPECT_EQ(Rgb(snap.At(5, 5)), 0x010203u);
  // Ten pixels from 5 on end at 14, so (14, 14) is the last one copied and (15, 15) is untouched.
  EXPECT_EQ(Rgb(snap.At(14, 14)), 0x010203u);
  EXPECT_NE(Rgb(snap.At(15, 15)), 0x010203u);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteObject(brush);
  DeleteDC(mem);
}

TEST_F(Paint, ClassBackgroundBrushErases) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = u"KivTestBrushed";
  // A class may name a system colour in place of a brush, as its index plus one, so that index 0
  // does not look like a null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  RegisterClassExW(&wc);
  // No paint handler is set for this window, so only the erase with the class brush can give its
  // pixels this colour.
  HWND a = Top("A", {0, 0, 50, 50}, WS_POPUP | WS_VISIBLE, 0, u"KivTestBrushed");
  Pump();
  auto snap = hl::SnapshotWindow(a);
  COLORREF window = GetSysColor(COLOR_WINDOW);
  // Rebuilds the colour in snapshot order: a COLORREF holds red in its lowest byte, a snapshot
  // word holds it at bit 16.
  EXPECT_EQ(Rgb(snap.At(25, 25)), (static_cast<uint32_t>(GetRValue(window)) << 16) |
                                      (static_cast<uint32_t>(GetGValue(window)) << 8) | GetBValue(window));
}

}  // namespace
}  // namespace kiv::test
