#pragma once
// What the list view, the tree view and the combo box share: notifications
// to the parent, the font, the border drawn inside the client area, and a
// vertical scroll bar.

#include <string>

#include "platform/controls/CommCtrl.h"

namespace kiv::platform::controls {

// WM_NOTIFY to the parent, with the header's sender and id filled in.
LRESULT CommonControlNotify(HWND hwnd, NMHDR* pHeader, UINT nCode);
// WM_COMMAND to the parent with the control's id and the code.
void CommonControlCommand(HWND hwnd, WORD nCode);

// An item's text as the caller gave it; none for a null pointer or for
// LPSTR_TEXTCALLBACKW, which the controls do not ask back for.
inline std::u16string CommonControlTextIn(LPCWSTR psz) {
  if (!psz || psz == LPSTR_TEXTCALLBACKW) return {};
  return std::u16string(psz);
}

HFONT CommonControlFont(HFONT hFont);
// The height of a line of text in the font.
int CommonControlLineHeight(HFONT hFont);
int CommonControlTextWidth(HFONT hFont, const std::u16string& sText);

// WS_BORDER and WS_EX_CLIENTEDGE, drawn inside the client area (the controls
// keep no non-client area); returns what is left inside.
RECT CommonControlBorder(HWND hwnd, HDC hdc, const RECT& rcClient);
RECT CommonControlInside(HWND hwnd, const RECT& rcClient);
void CommonControlFill(HDC hdc, const RECT& rc, int nSysColor);
void CommonControlText(HDC hdc, HFONT hFont, const std::u16string& sText, RECT rc, UINT uFormat, int nSysColor);
void CommonControlFocusRect(HDC hdc, const RECT& rc);

// A scroll bar over lines (or pixels): the first shown, how many fit, how
// many there are. Vertical at the right of the area it scrolls, or
// horizontal at its bottom.
struct CommonControlScroll {
  int nTop = 0;
  int nPage = 1;
  int nCount = 0;
  bool bHorizontal = false;
  int nLineStep = 1;  // what an arrow scrolls

  bool Needed() const { return nCount > nPage; }
  int MaxTop() const { return nCount > nPage ? nCount - nPage : 0; }
  // Moves the first line, kept in range; true when it moved.
  bool ScrollTo(int nLine);
  // Scrolls as little as possible to show the line.
  bool Reveal(int nLine);

  enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };
  // The bar's rectangle in rcInside (empty when not needed).
  RECT Bar(const RECT& rcInside) const;
  RECT ThumbRect(const RECT& rcBar) const;
  Part HitTest(const RECT& rcInside, POINT pt) const;
  // Acts on a click on the part; true when the first line moved.
  bool Click(Part part);
  // The first line for a thumb dragged to y (offset from the grab point applied).
  int TopForThumb(const RECT& rcBar, int nThumbTop) const;
  void Draw(HDC hdc, const RECT& rcInside) const;

 private:
  RECT VerticalBar(const RECT& rcInside) const;
  RECT VerticalThumb(const RECT& rcBar) const;
};

}  // namespace kiv::platform::controls
