#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Gdi.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"
#include "platform/controls/EditView.h"
#include "tests/platform/support/TextTestUtil.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

using platform::controls::ControlStates;
using platform::controls::EditState;
using platform::controls::EditTextArea;
using platform::headless::Snapshot;
using platform::headless::SnapshotWindow;

// The view as it was first written, measuring the text's prefix for each
// position: what the one layout per event must agree with to the pixel.
int PrefixX(const EditState& st, std::u16string_view display, size_t n) {
  return platform::controls::MeasureLine(st.hFont, display.substr(0, n)).cx;
}

std::u16string Shown(HWND h, const EditState& st) {
  const std::u16string& text = st.model.Text();
  if ((GetWindowLongW(h, GWL_STYLE) & ES_PASSWORD) && st.chPassword) return std::u16string(text.size(), st.chPassword);
  return text;
}

std::vector<int> PrefixOffsets(HWND h, const EditState& st) {
  const std::u16string display = Shown(h, st);
  std::vector<int> x;
  for (size_t n = 0; n <= display.size(); ++n) x.push_back(PrefixX(st, display, n));
  return x;
}

// The first of the positions nearest to client x.
size_t PrefixHit(HWND h, const EditState& st, const std::vector<int>& offsets, int x) {
  const int target = x - EditTextArea(h).left + st.nScroll;
  size_t best = 0;
  int bestDistance = std::abs(target);
  for (size_t i = 1; i < offsets.size(); ++i) {
    int d = std::abs(offsets[i] - target);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

LRESULT CALLBACK PrefixPaint(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
WNDPROC g_editProc = nullptr;

class EditView : public WinTest {
 protected:
  void TearDown() override {
    if (hFont) DeleteObject(hFont);
    WinTest::TearDown();
  }
  HWND MakeEdit(DWORD style, std::u16string_view text, int width = 90) {
    parent = Top("P", {0, 0, 400, 200});
    HWND h = CreateWindowExW(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style, 10, 10,
                             width, 24, parent, reinterpret_cast<HMENU>(100), nullptr, nullptr);
    SetWindowTextW(h, std::u16string(text).c_str());
    SetFocus(h);
    Pump();
    return h;
  }
  static EditState& State(HWND h) { return *ControlStates<EditState>::All().Find(h); }
  HFONT Font(LONG height, bool bItalic) {
    LOGFONTW lf = MakeLogFont(height, u"DejaVu Sans", ANSI_CHARSET);
    lf.lfItalic = bItalic;
    if (hFont) DeleteObject(hFont);
    hFont = CreateFontIndirectW(&lf);
    return hFont;
  }
  HWND parent = nullptr;
  HFONT hFont = nullptr;
};

struct ViewCase {
  const char* name;
  std::u16string text;
  DWORD style = 0;
};

const ViewCase kTexts[] = {
    {"words and a tab", u"alpha beta\tgamma, W.i.l.l"},
    {"combining marks", u"e\u0301te\u0301 nai\u0308ve \u0915\u093F"},
    {"surrogate pairs", u"a\U0001F600b\U0001D11Ec\U0001F600 and the words after"},
    {"lone surrogates", u"x\xD800y\xDC00z and words \xDBFF"},
    {"ideographs", u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8 and text"},
    {"password", u"secret\U0001F600words and more", ES_PASSWORD},
};

// Every position's offset, and the position each x in and around the box
// hits, scrolled to either end, in the stock font and a large italic one.
TEST_F(EditView, OneLayoutGivesThePrefixesOffsetsAndHits) {
  for (const ViewCase& c : kTexts) {
    for (bool bItalic : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bItalic ? " italic" : ""));
      HWND h = MakeEdit(c.style, c.text);
      if (bItalic) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(Font(-19, true)), TRUE);
      for (long caret : {0L, static_cast<long>(c.text.size())}) {
        SendMessageW(h, EM_SETSEL, caret, caret);
        const EditState& st = State(h);
        const std::vector<int> offsets = PrefixOffsets(h, st);
        EXPECT_EQ(platform::controls::LayOutEditLine(h, st).x, offsets);
        RECT rc{};
        GetClientRect(h, &rc);
        for (int x = -4; x < rc.right + 4; ++x)
          EXPECT_EQ(platform::controls::HitPosition(h, st, x), PrefixHit(h, st, offsets, x)) << x;
      }
      EXPECT_GT(State(h).nScroll, 0);  // the text is wider than the box
      DestroyWindow(parent);
    }
  }
}

// The paint of the view as first written: the whole text from its start.
void PaintByPrefixes(HWND h, const EditState& st) {
  using namespace platform::controls;
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(h, &ps);
  RECT rc = ClientBounds(h);
  FillSys(hdc, rc, COLOR_WINDOW);
  SunkenEdge(hdc, rc);
  RECT area = EditTextArea(h);
  IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
  const std::u16string display = Shown(h, st);
  const int height = MeasureLine(st.hFont, u"").cy;
  const int y = area.top, x0 = area.left - st.nScroll;
  const UINT format = DT_LEFT | DT_TOP | DT_NOPREFIX;
  DrawLine(hdc, st.hFont, display, RECT{x0, y, x0 + 0x4000, y + height}, GetSysColor(COLOR_WINDOWTEXT), format);
  if (st.model.HasSelection()) {
    const int left = x0 + PrefixX(st, display, st.model.SelStart());
    const int right = x0 + PrefixX(st, display, st.model.SelEnd());
    FillSys(hdc, RECT{left, y, right, y + height}, COLOR_HIGHLIGHT);
    std::u16string_view part =
        std::u16string_view(display).substr(st.model.SelStart(), st.model.SelEnd() - st.model.SelStart());
    DrawLine(hdc, st.hFont, part, RECT{left, y, left + 0x4000, y + height}, GetSysColor(COLOR_HIGHLIGHTTEXT), format);
  }
  const int cx = x0 + PrefixX(st, display, st.model.Caret());
  FillSys(hdc, RECT{cx, y, cx + 1, y + height}, COLOR_WINDOWTEXT);
  EndPaint(h, &ps);
}

LRESULT CALLBACK PrefixPaint(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return CallWindowProcW(g_editProc, h, msg, wParam, lParam);
  PaintByPrefixes(h, *ControlStates<EditState>::All().Find(h));
  return 0;
}

// Only the part of the line that shows is drawn now: the pixels are those
// of the whole line drawn from its start, the selection's (which may start
// inside a pair) included.
TEST_F(EditView, DrawingTheVisiblePartGivesTheWholeLinesPixels) {
  std::u16string words;
  for (int i = 0; i < 12; ++i) words += u"Wavy \U0001F600 italic fjord, ";
  struct Scene {
    const char* name;
    long caret, anchor;  // the caret placed first scrolls the text to it
  };
  const Scene scenes[] = {
      {"selection across the box", 120, 90},
      {"selection from inside a pair", 60, 6},
      {"selection beyond the right edge", 150, 190},
      {"caret only", 200, 200},
  };
  for (const Scene& s : scenes) {
    for (bool bItalic : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (bItalic ? " italic" : ""));
      HWND h = MakeEdit(0, words, 120);
      if (bItalic) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(Font(-21, true)), TRUE);
      SendMessageW(h, EM_SETSEL, s.anchor, s.caret);
      UpdateWindow(h);
      ASSERT_GT(State(h).nScroll, 0);
      const Snapshot shown = SnapshotWindow(h);
      g_editProc =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PrefixPaint)));
      InvalidateRect(h, nullptr, FALSE);
      UpdateWindow(h);
      const Snapshot want = SnapshotWindow(h);
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
      EXPECT_EQ(shown.pixels, want.pixels);
      DestroyWindow(parent);
    }
  }
}

// A line far wider than any rectangle a text is drawn in still shows where
// it is scrolled to.
TEST_F(EditView, TheEndOfAVeryLongLineShows) {
  const std::u16string text(30000, u'm');
  HWND h = MakeEdit(0, text, 120);
  SendMessageW(h, EM_SETSEL, text.size(), text.size());
  UpdateWindow(h);
  ASSERT_GT(State(h).nScroll, 0x10000);
  const Snapshot shot = SnapshotWindow(h);
  const RECT area = EditTextArea(h);
  const uint32_t background = shot.At(area.left + 2, area.top + 1);
  int inked = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right - 4; ++x) inked += shot.At(x, y) != background;
  EXPECT_GT(inked, 50);
}

// A click, a double-click and a drag's move over a long line have the text
// layer measure less than the line: each character once, not each prefix.
TEST_F(EditView, TheMouseOverALongLineMeasuresEachCharacterOnce) {
  std::u16string text;
  while (text.size() < 30000) text += u"lorem ipsum dolor sit amet, consectetur adipiscing elit ";
  HWND h = MakeEdit(0, text, 200);
  SendMessageW(h, EM_SETSEL, text.size(), text.size());
  UpdateWindow(h);
  const UINT steps[] = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  for (UINT msg : steps) {
    SCOPED_TRACE(msg);
    const size_t before = platform::controls::EditMeasuredUnits();
    SendMessageW(h, msg, MK_LBUTTON, MAKELPARAM(msg == WM_MOUSEMOVE ? 40 : 100, 12));
    UpdateWindow(h);
    EXPECT_LT(platform::controls::EditMeasuredUnits() - before, text.size());
  }
  EXPECT_NE(State(h).model.SelStart(), State(h).model.SelEnd());  // the double-click selected a word
}

}  // namespace
}  // namespace kiv::test
