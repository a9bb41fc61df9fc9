/*
 * Implements a single-selection list box that draws itself and keeps its rows in memory. ListProc
 * passes messages to Handle, which sends the LB_ range to ListMessage and deals with painting,
 * mouse, keys and focus itself. Clicks, keys and LB_SETCURSEL change the selection through Select,
 * which clamps the index, has Reveal scroll it into view and may notify the parent. ListState
 * holds what they share, and code that removes rows must bring nSel and nTop back into range.
 */
#include "platform/controls/ListBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/base/VirtualKeys.h"
#include "platform/controls/CommonControlWindow.h"
#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlDraw.h"
#include "platform/controls/ControlState.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/str/CrtCompare.h"
#include "platform/text/DrawTextFlags.h"

namespace kiv::platform::controls {
namespace {

struct Row {
  std::u16string sText;
  LPARAM nData = 0;
};

// nSel is a row index, or -1 for no selection; nTop is the index of the first row drawn, which
// ScrollTo keeps within range.
struct ListState {
  std::vector<Row> rows;
  int nSel = -1;
  int nTop = 0;
  HFONT hFont = nullptr;
};

constexpr int kInset = 2;

// Measured anew on each call, so a new font counts at once. The added 2 pixels also keep the
// divisor in VisibleRows and RowAt above zero when the measured height is 0.
int RowHeight(const ListState& st) { return MeasureLine(st.hFont, u"").cy + 2; }

RECT Inner(HWND hwnd) {
  RECT rc = ClientBounds(hwnd);
  InflateRect(&rc, -kInset, -kInset);
  return rc;
}

// Counts whole rows only: 100 pixels at 18 a row give 5. At least 1 is reported even for a tiny
// box, otherwise Reveal would scroll past the selected row and the page keys would not move.
int VisibleRows(HWND hwnd, const ListState& st) {
  RECT rc = Inner(hwnd);
  return std::max(1, static_cast<int>((rc.bottom - rc.top) / RowHeight(st)));
}

void ScrollTo(HWND hwnd, ListState& st, int nTop) {
  // The last page stays full: 10 rows with 4 visible allow a top of at most 6, and a list that
  // fits entirely stays at 0.
  int maxTop = std::max(0, static_cast<int>(st.rows.size()) - VisibleRows(hwnd, st));
  st.nTop = std::clamp(nTop, 0, maxTop);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Scrolls no further than needed. With 4 rows visible from top 0, selecting row 7 sets the top to
// 7 - 4 + 1 = 4, which makes it the last visible row.
void Reveal(HWND hwnd, ListState& st) {
  if (st.nSel < 0) return;
  if (st.nSel < st.nTop) ScrollTo(hwnd, st, st.nSel);
  int n = VisibleRows(hwnd, st);
  if (st.nSel >= st.nTop + n) ScrollTo(hwnd, st, st.nSel - n + 1);
}

void Select(HWND hwnd, ListState& st, int n, bool bNotify) {
  // Callers may pass an index outside the list, as Key does at either end. The empty case is split
  // off because clamp needs a lower bound no greater than the upper one.
  n = st.rows.empty() ? -1 : std::clamp(n, 0, static_cast<int>(st.rows.size()) - 1);
  // Without a change there is no LBN_SELCHANGE, so pressing Down on the last row tells the parent
  // nothing.
  if (n == st.nSel) return;
  st.nSel = n;
  Reveal(hwnd, st);
  InvalidateRect(hwnd, nullptr, FALSE);
  if (bNotify && (StyleOf(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_SELCHANGE);
}

int Insert(HWND hwnd, ListState& st, int at, LPCWSTR psz) {
  if (!psz) return LB_ERR;
  std::u16string text(psz);
  if (StyleOf(hwnd) & LBS_SORT) {
    // upper_bound puts a text after those equal to it without regard to case: "APPLE" added to
    // "Apple", "Pear" becomes row 1. It relies on the rows already being in _wcsicmp order.
    auto it = std::upper_bound(st.rows.begin(), st.rows.end(), text, [](const std::u16string& t, const Row& r) {
      return _wcsicmp(t.c_str(), r.sText.c_str()) < 0;
    });
    at = static_cast<int>(it - st.rows.begin());
  } else if (at < 0 || at > static_cast<int>(st.rows.size())) {
    at = static_cast<int>(st.rows.size());
  }
  st.rows.insert(st.rows.begin() + at, Row{std::move(text), 0});
  // Keeps the same row selected when one is inserted at or before it. As at is never negative
  // here, -1 stays -1.
  if (st.nSel >= at) ++st.nSel;
  InvalidateRect(hwnd, nullptr, FALSE);
  return at;
}

int RowAt(HWND hwnd, const ListState& st, int y) {
  int i = st.nTop + (y - Inner(hwnd).top) / RowHeight(st);
  // The y test is needed because integer division rounds toward zero, so a point just above the
  // first row would otherwise count as being on it.
  return y < Inner(hwnd).top || i >= static_cast<int>(st.rows.size()) ? -1 : i;
}

void Paint(HWND hwnd, const ListState& st) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc = ClientBounds(hwnd);
  FillSys(hdc, rc, COLOR_WINDOW);
  SunkenEdge(hdc, rc);
  int h = RowHeight(st);
  bool bFocus = GetFocus() == hwnd;
  for (int i = st.nTop, y = rc.top; i < static_cast<int>(st.rows.size()) && y < rc.bottom; ++i, y += h) {
    RECT row{rc.left, y, rc.right, std::min<LONG>(y + h, rc.bottom)};
    bool bSel = i == st.nSel;
    // Without focus the selected row gets a gray bar and keeps the normal text color, so the
    // selection still shows.
    if (bSel) FillSys(hdc, row, bFocus ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    RECT text{row.left + 2, row.top + 1, row.right - 2, row.bottom};
    int color = bSel && bFocus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    DrawLine(hdc, st.hFont, st.rows[static_cast<size_t>(i)].sText, text, GetSysColor(color),
             DT_LEFT | DT_TOP | DT_NOPREFIX);
    if (bSel && bFocus) FocusFrame(hdc, row);
  }
  EndPaint(hwnd, &ps);
}

// The message carries no buffer size: the caller's buffer must hold the text and a terminating
// zero, one unit more than LB_GETTEXTLEN reports.
LRESULT GetText(const ListState& st, WPARAM i, LPARAM lParam) {
  if (i >= st.rows.size() || !lParam) return LB_ERR;
  const std::u16string& t = st.rows[i].sText;
  std::copy(t.begin(), t.end(), reinterpret_cast<char16_t*>(lParam));
  reinterpret_cast<char16_t*>(lParam)[t.size()] = 0;
  return static_cast<LRESULT>(t.size());
}

LRESULT ListMessage(HWND hwnd, ListState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  // An index of -1 turns into a huge unsigned value here, so the bValid test rejects negative
  // indexes as well.
  auto i = static_cast<size_t>(wParam);
  bool bValid = i < st.rows.size();
  switch (msg) {
    case LB_ADDSTRING: return Insert(hwnd, st, -1, reinterpret_cast<LPCWSTR>(lParam));
    case LB_INSERTSTRING:
      return Insert(hwnd, st, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam));
    case LB_DELETESTRING:
      if (!bValid) return LB_ERR;
      st.rows.erase(st.rows.begin() + static_cast<ptrdiff_t>(i));
      // Deleting the selected row leaves no selection and sends no notification; deleting one
      // above it moves the index down by one.
      if (st.nSel == static_cast<int>(i))
        st.nSel = -1;
      else if (st.nSel > static_cast<int>(i))
        --st.nSel;
      // Passing the current top clamps it again for the shorter list: 10 rows with 4 visible at
      // top 6 become 9 rows at top 5.
      ScrollTo(hwnd, st, st.nTop);
      return static_cast<LRESULT>(st.rows.size());
    case LB_RESETCONTENT:
      st.rows.clear();
      st.nSel = -1;
      st.nTop = 0;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case LB_SETCURSEL:
      // Clearing the selection returns LB_ERR even though it succeeds, as the list box message
      // defines it.
      if (static_cast<INT_PTR>(wParam) == -1) {
        st.nSel = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        return LB_ERR;
      }
      if (!bValid) return LB_ERR;
      Select(hwnd, st, static_cast<int>(i), false);
      return static_cast<LRESULT>(i);
    case LB_GETCURSEL: return st.nSel;
    case LB_GETTEXT: return GetText(st, wParam, lParam);
    case LB_GETTEXTLEN: return bValid ? static_cast<LRESULT>(st.rows[i].sText.size()) : LB_ERR;
    case LB_GETCOUNT: return static_cast<LRESULT>(st.rows.size());
    case LB_GETTOPINDEX: return st.nTop;
    case LB_SETTOPINDEX: ScrollTo(hwnd, st, static_cast<int>(wParam)); return 0;
    case LB_GETITEMDATA: return bValid ? st.rows[i].nData : LB_ERR;
    case LB_SETITEMDATA:
      if (!bValid) return LB_ERR;
      st.rows[i].nData = lParam;
      return 0;
    case LB_FINDSTRINGEXACT: {
      auto* psz = reinterpret_cast<LPCWSTR>(lParam);
      if (!psz) return LB_ERR;
      size_t n = st.rows.size();
      // The search begins after row wParam and wraps, testing that row last: of 5 rows, wParam 1
      // gives 2, 3, 4, 0, 1. The max avoids a division by zero in an empty list.
      size_t start = static_cast<INT_PTR>(wParam) < 0 ? 0 : (i + 1) % std::max<size_t>(n, 1);
      for (size_t k = 0; k < n; ++k) {
        size_t j = (start + k) % n;
        if (_wcsicmp(st.rows[j].sText.c_str(), psz) == 0) return static_cast<LRESULT>(j);
      }
      return LB_ERR;
    }
    default: return 0;
  }
}

// Targets may run past either end, since Select clamps them. With nothing selected (-1), Down goes
// to row 0 and Page Down with 4 visible rows to row 3.
LRESULT Key(HWND hwnd, ListState& st, WPARAM vk) {
  int page = VisibleRows(hwnd, st);
  switch (vk) {
    case VK_UP: Select(hwnd, st, st.nSel < 0 ? 0 : st.nSel - 1, true); break;
    case VK_DOWN: Select(hwnd, st, st.nSel + 1, true); break;
    case VK_HOME: Select(hwnd, st, 0, true); break;
    case VK_END: Select(hwnd, st, static_cast<int>(st.rows.size()) - 1, true); break;
    case VK_PRIOR: Select(hwnd, st, st.nSel - page, true); break;
    case VK_NEXT: Select(hwnd, st, st.nSel + page, true); break;
    default: break;
  }
  return 0;
}

LRESULT Handle(HWND hwnd, ListState& st, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= LB_ADDSTRING && msg <= LB_FINDSTRINGEXACT) return ListMessage(hwnd, st, msg, wParam, lParam);
  switch (msg) {
    // Leaves the whole window as client area, which is why Paint draws the sunken edge itself.
    case WM_NCCALCSIZE: return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    // Claims the background as erased, because Paint fills the full client area; erasing first
    // would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, st); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      if (int row = RowAt(hwnd, st, GET_Y_LPARAM(lParam)); row >= 0) Select(hwnd, st, row, true);
      return 0;
    // The first press of the double click has already selected the row, so only the notification
    // is left to send.
    case WM_LBUTTONDBLCLK:
      if (RowAt(hwnd, st, GET_Y_LPARAM(lParam)) >= 0 && (StyleOf(hwnd) & LBS_NOTIFY)) NotifyParent(hwnd, LBN_DBLCLK);
      return 0;
    // A wheel notch is 120, so it scrolls 120 / 40 = 3 rows, toward the start when the delta is
    // positive.
    case WM_MOUSEWHEEL: ScrollTo(hwnd, st, st.nTop - GET_WHEEL_DELTA_WPARAM(wParam) / 40); return 0;
    case WM_KEYDOWN: return Key(hwnd, st, wParam);
    case WM_SIZE: ScrollTo(hwnd, st, st.nTop); return 0;
    case WM_SETFONT:
      st.hFont = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(st.hFont);
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CommonControlProc<ListState>(hwnd, msg, wParam, lParam, Handle);
}

}  // namespace

// A class that already exists counts as success, so calling this again does no harm. CS_DBLCLKS is
// required for WM_LBUTTONDBLCLK, and so LBN_DBLCLK, to arrive at all.
bool RegisterListBoxClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = ListProc;
  wc.lpszClassName = WC_LISTBOXW;
  if (RegisterClassExW(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace kiv::platform::controls
