#pragma once
// What an edit box shows: the text area inside its border, the displayed
// text (password marks) laid out once per event, the horizontal scroll that
// keeps the caret in view, hit testing and painting. Internal to
// platform/controls.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Types.h"
#include "platform/controls/EditModel.h"

namespace kiv::platform::controls {

struct EditState {
  EditModel model;
  HFONT hFont = nullptr;
  char16_t chPassword = u'*';
  int nScroll = 0;  // pixels of the text scrolled out on the left
  bool bModified = false;
  bool bDragging = false;
};

// The displayed text and the x offset of each of its positions, 0 to its
// length: x[n] is the width of the text's first n units as the font lays
// them out on their own (a position inside a surrogate pair ends the text
// there with a lone surrogate).
struct EditLine {
  std::u16string display;
  std::vector<int> x;
};

bool HasClientEdge(HWND hwnd);
// Whether a surrogate pair starts at unit i of s.
bool PairAt(std::u16string_view s, size_t i);

RECT EditTextArea(HWND hwnd);
EditLine LayOutEditLine(HWND hwnd, const EditState& st);
// The character position nearest to client x.
size_t HitPosition(HWND hwnd, const EditState& st, int x);
void ScrollToCaret(HWND hwnd, EditState& st);
void PaintEdit(HWND hwnd, const EditState& st);  // EditPaint.cpp

// MeasureLine, counted: the text units the edit boxes have had the text
// layer measure so far, for the tests that bound what one event costs.
SIZE EditMeasure(HFONT hFont, std::u16string_view sText);
size_t EditMeasuredUnits();

}  // namespace kiv::platform::controls
