/*
 * Checks the state a device context carries: its defaults, how selection replaces it, and how it
 * is saved, restored and kept from deletion. Each test gets a fresh memory DC from the fixture,
 * plus three numbered sets of bitmap, brush, pen and region. Vary(i) loads set i into the DC, and
 * Take reads the state back so that two moments can be compared as a whole. A test that deletes
 * one of the fixture's handles has to put a new one in its place, because TearDown expects each
 * deletion to succeed.
 */
#include <gtest/gtest.h>

#include "platform/Base.h"
#include "platform/Gdi.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "tests/platform/support/GdiTestUtil.h"

namespace {

using kiv::test::DibInfo;

// Everything SaveDC keeps, read back through the public functions.
struct Snapshot {
  // Compared by handle value, so equality means the very same object is selected, not one that
  // looks alike.
  HGDIOBJ bitmap, brush, pen, font;
  COLORREF text, bk;
  int mode;
  POINT org;
  RECT clip;
  int clipType;
  bool operator==(const Snapshot& o) const {
    return bitmap == o.bitmap && brush == o.brush && pen == o.pen && font == o.font && text == o.text && bk == o.bk &&
           mode == o.mode && org == o.org && clip == o.clip && clipType == o.clipType;
  }
};

Snapshot Take(HDC dc) {
  Snapshot s{};
  s.bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  s.brush = GetCurrentObject(dc, OBJ_BRUSH);
  s.pen = GetCurrentObject(dc, OBJ_PEN);
  s.font = GetCurrentObject(dc, OBJ_FONT);
  s.text = GetTextColor(dc);
  s.bk = GetBkColor(dc);
  s.mode = GetBkMode(dc);
  GetViewportOrgEx(dc, &s.org);
  s.clipType = GetClipBox(dc, &s.clip);
  return s;
}

class DcState : public ::testing::Test {
 protected:
  void SetUp() override {
    m_hDC = CreateCompatibleDC(nullptr);
    for (int i = 0; i < 3; ++i) {
      // The negative height makes the bitmap top-down. Region i below spans i to 5 + i and fits
      // inside the bitmap of 10 + i pixels: for i = 2 it is 2 to 7 within 12, so the bitmap's
      // bounds do not cut the clip.
      const BITMAPINFO bmi = DibInfo(10 + i, -(10 + i), 32);
      m_hBitmaps[i] = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
      m_hBrushes[i] = CreateSolidBrush(RGB(i, 0, 0));
      m_hPens[i] = CreatePen(PS_SOLID, 1, RGB(0, i, 0));
      m_hRegions[i] = CreateRectRgn(i, i, 5 + i, 5 + i);
    }
  }
  void TearDown() override {
    // The DC goes first: while it lives, DeleteObject refuses whatever it has selected or saved,
    // and the expectations below would fail.
    EXPECT_TRUE(DeleteDC(m_hDC));
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(DeleteObject(m_hBitmaps[i]));
      EXPECT_TRUE(DeleteObject(m_hBrushes[i]));
      EXPECT_TRUE(DeleteObject(m_hPens[i]));
      EXPECT_TRUE(DeleteObject(m_hRegions[i]));
    }
  }
  // Changes every field of the state to the variant i.
  void Vary(int i) {
    SelectObject(m_hDC, m_hBitmaps[i]);
    SelectObject(m_hDC, m_hBrushes[i]);
    SelectObject(m_hDC, m_hPens[i]);
    // The font and the background mode alternate with i % 2, so variants 0 and 2 share them; the
    // other fields differ in all three.
    SelectObject(m_hDC, GetStockObject(i % 2 ? DEFAULT_GUI_FONT : ANSI_VAR_FONT));
    SetTextColor(m_hDC, RGB(1, 2, i));
    SetBkColor(m_hDC, RGB(3, 4, i));
    SetBkMode(m_hDC, i % 2 ? TRANSPARENT : OPAQUE);
    SetViewportOrgEx(m_hDC, i * 2, i * 3, nullptr);
    SelectClipRgn(m_hDC, m_hRegions[i]);
  }

  HDC m_hDC = nullptr;
  HBITMAP m_hBitmaps[3]{};
  HBRUSH m_hBrushes[3]{};
  HPEN m_hPens[3]{};
  HRGN m_hRegions[3]{};
};

TEST_F(DcState, NewMemoryDcDefaults) {
  const Snapshot s = Take(m_hDC);
  EXPECT_EQ(s.brush, GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(s.pen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(s.font, GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetObjectType(s.bitmap), OBJ_BITMAP);
  BITMAP bm{};
  GetObjectW(s.bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(s.text, RGB(0, 0, 0));
  EXPECT_EQ(s.bk, RGB(255, 255, 255));
  EXPECT_EQ(s.mode, OPAQUE);
  EXPECT_EQ(s.org, (POINT{0, 0}));
  // No region has been set, so the clip box is bounded by the 1 by 1 bitmap alone.
  EXPECT_EQ(s.clip, (RECT{0, 0, 1, 1}));
  EXPECT_EQ(GetObjectType(m_hDC), OBJ_MEMDC);
}

TEST_F(DcState, NestedSaveAndRestoreBringBackEveryField) {
  // Levels: state i is saved as level i + 1; restores are absolute and relative.
  Snapshot saved[3];
  for (int i = 0; i < 3; ++i) {
    Vary(i);
    saved[i] = Take(m_hDC);
    EXPECT_EQ(SaveDC(m_hDC), i + 1);
  }
  // Moves the DC to a state that equals none of the saved ones, so that a restore that did nothing
  // would be noticed.
  Vary(1);
  SetViewportOrgEx(m_hDC, 77, 77, nullptr);
  SelectClipRgn(m_hDC, nullptr);

  // A restore consumes the level it restores and those above it. After -1 two levels remain, so
  // the next SaveDC returns 3 again; -2 then means level 3 - 2 + 1 = 2 and leaves only level 1.
  EXPECT_TRUE(RestoreDC(m_hDC, -1));  // level 3
  EXPECT_EQ(Take(m_hDC), saved[2]);
  EXPECT_EQ(SaveDC(m_hDC), 3);        // back to three levels
  EXPECT_TRUE(RestoreDC(m_hDC, -2));  // the second-latest: level 2, drops 3
  EXPECT_EQ(Take(m_hDC), saved[1]);
  EXPECT_FALSE(RestoreDC(m_hDC, 2));  // level 2 was consumed
  EXPECT_TRUE(RestoreDC(m_hDC, 1));
  EXPECT_EQ(Take(m_hDC), saved[0]);
  EXPECT_FALSE(RestoreDC(m_hDC, -1));  // nothing left
  SelectObject(m_hDC, GetStockObject(WHITE_BRUSH));
  SelectObject(m_hDC, GetStockObject(BLACK_PEN));
}

TEST_F(DcState, RestoreRefusesLevelsThatDoNotExist) {
  const Snapshot before = Take(m_hDC);
  EXPECT_EQ(SaveDC(m_hDC), 1);
  Vary(0);
  // With one level saved, only 1 and -1 name it; -2 would count back to level 0. INT32_MIN has no
  // positive counterpart in 32 bits, which matters to code that negates n. A refused call must not
  // consume the level, as the restore that follows needs it.
  for (int n : {0, 2, -2, 100, -100, INT32_MIN}) EXPECT_FALSE(RestoreDC(m_hDC, n)) << n;
  EXPECT_TRUE(RestoreDC(m_hDC, 1));
  EXPECT_EQ(Take(m_hDC), before);
  EXPECT_EQ(SaveDC(nullptr), 0);
  EXPECT_FALSE(RestoreDC(nullptr, -1));
}

// The calls form a chain: an expected return value is what an earlier line selected, so they
// cannot be reordered.
TEST_F(DcState, SelectObjectReturnsThePreviousObject) {
  const HGDIOBJ stockBitmap = GetCurrentObject(m_hDC, OBJ_BITMAP);
  EXPECT_EQ(SelectObject(m_hDC, m_hBitmaps[0]), stockBitmap);
  EXPECT_EQ(SelectObject(m_hDC, m_hBitmaps[1]), m_hBitmaps[0]);
  EXPECT_EQ(SelectObject(m_hDC, stockBitmap), m_hBitmaps[1]);
  EXPECT_EQ(SelectObject(m_hDC, m_hBrushes[0]), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(m_hDC, GetStockObject(NULL_BRUSH)), m_hBrushes[0]);
  EXPECT_EQ(SelectObject(m_hDC, m_hPens[2]), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(m_hDC, GetStockObject(BLACK_PEN)), m_hPens[2]);
  EXPECT_EQ(SelectObject(m_hDC, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
  // A region selects a copy as the clip and reports its complexity.
  EXPECT_EQ(SelectObject(m_hDC, m_hRegions[0]), reinterpret_cast<HGDIOBJ>(SIMPLEREGION));
  EXPECT_EQ(SelectObject(m_hDC, nullptr), nullptr);
  EXPECT_EQ(SelectObject(nullptr, m_hBrushes[0]), nullptr);
  // Null although a region was just selected: the DC has only its copy and no region handle to
  // give back.
  EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_REGION), nullptr);
}

TEST_F(DcState, BitmapGoesIntoOneDcAtATime) {
  HDC other = CreateCompatibleDC(m_hDC);
  const HGDIOBJ old = SelectObject(m_hDC, m_hBitmaps[0]);
  EXPECT_EQ(SelectObject(other, m_hBitmaps[0]), nullptr);
  EXPECT_EQ(SelectObject(m_hDC, m_hBitmaps[0]), m_hBitmaps[0]);  // again into its own DC
  // Still held by a saved state of the first DC after it selected another.
  SaveDC(m_hDC);
  SelectObject(m_hDC, old);
  // Bitmap 0 is no longer current in m_hDC, but restoring the saved level would select it again,
  // so the other DC must not get it.
  EXPECT_EQ(SelectObject(other, m_hBitmaps[0]), nullptr);
  RestoreDC(m_hDC, -1);
  // The restore used up the saved level and made bitmap 0 current again; replacing it here
  // releases it completely.
  SelectObject(m_hDC, old);
  EXPECT_NE(SelectObject(other, m_hBitmaps[0]), nullptr);
  // The stock bitmap is shared by every new DC.
  EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_BITMAP), old);
  EXPECT_TRUE(DeleteDC(other));  // lets the bitmap go
  EXPECT_NE(SelectObject(m_hDC, m_hBitmaps[0]), nullptr);
  SelectObject(m_hDC, old);
}

TEST_F(DcState, SelectedObjectsAreNotDeleted) {
  SelectObject(m_hDC, m_hBrushes[0]);
  SelectObject(m_hDC, m_hBitmaps[0]);
  SaveDC(m_hDC);
  // From here brush 0 is held only by the saved level, brush 1 is current, and bitmap 0 is both
  // current and saved.
  SelectObject(m_hDC, m_hBrushes[1]);
  EXPECT_FALSE(DeleteObject(m_hBrushes[1]));  // current state
  EXPECT_FALSE(DeleteObject(m_hBrushes[0]));  // saved state
  EXPECT_FALSE(DeleteObject(m_hBitmaps[0]));
  EXPECT_EQ(GetObjectType(m_hBrushes[0]), OBJ_BRUSH);  // kept alive
  RestoreDC(m_hDC, -1);
  SelectObject(m_hDC, GetStockObject(WHITE_BRUSH));
  EXPECT_TRUE(DeleteObject(m_hBrushes[1]));
  EXPECT_FALSE(DeleteObject(m_hBrushes[1]));  // gone
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  m_hBrushes[1] = CreateSolidBrush(0);  // for TearDown
  // TearDown expects to delete a live DC, so a new one takes the place of this one.
  DeleteDC(m_hDC);
  m_hDC = CreateCompatibleDC(nullptr);  // the deleted DC let its bitmap and brush go
}

TEST_F(DcState, RegionIsCopiedOnSelection) {
  SelectClipRgn(m_hDC, m_hRegions[0]);
  SetRectRgn(m_hRegions[0], 0, 0, 1, 1);
  // The clip box is also bounded by the selected bitmap. With the 1 by 1 default it would be one
  // pixel whether or not the region was copied; 20 by 20 lets the original 5 by 5 clip show.
  const BITMAPINFO bmi = DibInfo(20, -20, 24);
  HBITMAP bm = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
  const HGDIOBJ old = SelectObject(m_hDC, bm);
  RECT box{};
  EXPECT_EQ(GetClipBox(m_hDC, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 5, 5}));
  EXPECT_TRUE(DeleteObject(m_hRegions[0]));  // never held by the DC
  EXPECT_EQ(GetClipBox(m_hDC, &box), SIMPLEREGION);
  m_hRegions[0] = CreateRectRgn(0, 0, 0, 0);
  SelectObject(m_hDC, old);
  DeleteObject(bm);
}

TEST_F(DcState, FontsOfTheTextModuleSelectLikeOwnObjects) {
  // The text module's fonts derive from CGdiFont; the DC hands them back.
  struct TextFont : kiv::platform::CGdiFont {
    // Exists only in the derived class and is read back below, to show that the DC holds the
    // registered object itself.
    int nHeight = 12;
  };
  auto pFont = std::make_shared<TextFont>();
  HFONT font = static_cast<HFONT>(kiv::platform::RegisterGdiObject(pFont));
  auto pBare = std::make_shared<kiv::platform::CGdiFont>();
  HFONT bare = kiv::platform::ToHandle<HFONT>(kiv::platform::RegisterHandle(pBare));  // registered directly
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  EXPECT_EQ(SelectObject(m_hDC, font), GetStockObject(SYSTEM_FONT));
  auto pDC = kiv::platform::FindDC(m_hDC);
  ASSERT_NE(pDC, nullptr);
  // The downcast is valid only while font is the selected one; the next selection puts a plain
  // CGdiFont in its place.
  EXPECT_EQ(static_cast<TextFont*>(pDC->Font())->nHeight, 12);
  // -1 marks a font that is not a stock object; a stock font reports its GetStockObject index.
  EXPECT_EQ(pDC->Font()->StockIndex(), -1);
  EXPECT_EQ(SelectObject(m_hDC, bare), font);
  EXPECT_EQ(SelectObject(m_hDC, GetStockObject(DEFAULT_GUI_FONT)), bare);
  EXPECT_EQ(pDC->Font()->StockIndex(), DEFAULT_GUI_FONT);
  SelectObject(m_hDC, font);
  SaveDC(m_hDC);
  SelectObject(m_hDC, GetStockObject(SYSTEM_FONT));
  EXPECT_FALSE(DeleteObject(font));  // held by the saved state
  RestoreDC(m_hDC, 1);
  EXPECT_EQ(GetCurrentObject(m_hDC, OBJ_FONT), font);
  SelectObject(m_hDC, GetStockObject(SYSTEM_FONT));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(bare));
  // A font-kind handle object of another class is refused.
  struct Foreign : kiv::platform::HandleObject {
    Foreign() : HandleObject(kiv::platform::HandleKind::Font) {}
  };
  const uintptr_t foreign = kiv::platform::RegisterHandle(std::make_shared<Foreign>());
  EXPECT_EQ(SelectObject(m_hDC, reinterpret_cast<HGDIOBJ>(foreign)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  kiv::platform::UnregisterHandle(foreign);
}

}  // namespace
