#pragma once
// What an edit box shows: the text area inside its border, the displayed
// text (password marks), the horizontal scroll that keeps the caret in view,
// hit testing and painting. Internal to platform/controls.

#include <string>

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

RECT EditTextArea(HWND hwnd);
std::u16string DisplayText(HWND hwnd, const EditState& st);
// The x offset of character position n of the displayed text.
int PositionX(const EditState& st, const std::u16string& display, size_t n);
// The character position nearest to client x.
size_t HitPosition(HWND hwnd, const EditState& st, int x);
void ScrollToCaret(HWND hwnd, EditState& st);
void PaintEdit(HWND hwnd, const EditState& st);

}  // namespace kiv::platform::controls
