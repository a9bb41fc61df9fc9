#pragma once
// The combo box's items, selection, edit field and drop-down list, shared by
// its message handling, painting and the list's popup window.

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/CommonControl.h"

namespace kiv::platform::controls {

struct ComboBoxItem {
  std::u16string sText;
  LPARAM lData = 0;
};

struct ComboBoxState {
  bool bGone = false;
  HWND hwnd = nullptr;
  HFONT hFont = nullptr;
  int nLine = 0;  // the font's line height, 0 until measured
  std::vector<ComboBoxItem> items;
  int nSel = -1;
  std::u16string sEdit;        // the edit field's text (drop-down with an edit field)
  bool bEditSelected = false;  // the whole edit text is selected: typing replaces it
  size_t nLimit = 0;           // CB_LIMITTEXT, 0: none
  int nDropHeight = 0;         // the height the window was given: the list's room
  bool bDropped = false;
  HWND hPopup = nullptr;
  int nHot = -1;  // the list's highlighted item
  CommonControlScroll scroll;

  int Line() {
    if (nLine == 0) nLine = CommonControlLineHeight(hFont);
    return nLine;
  }
  int FieldHeight() { return Line() + 8; }
  int ItemHeight() { return Line() + 2; }
};

std::shared_ptr<ComboBoxState> ComboBoxStateOf(HWND hwndCombo);
bool ComboBoxHasEdit(HWND hwnd);
// The text the field shows: the edit text, or the selected item's.
std::u16string ComboBoxFieldText(const ComboBoxState& st, HWND hwnd);
// Selects the item (-1: none) and shows its text in the edit field.
void ComboBoxSetSel(ComboBoxState& st, int nIndex);
// The CB_ messages of items and selection; false when the message is not one.
bool ComboBoxData(HWND hwnd, ComboBoxState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

// The drop-down list: shown below the field (CBN_DROPDOWN first), hidden
// again (CBN_CLOSEUP after), and the user's choice of an item in it.
void ComboBoxDrop(ComboBoxState& st);
void ComboBoxClose(ComboBoxState& st);
void ComboBoxChoose(ComboBoxState& st, int nIndex);
// While the list is open the box holds the capture: the mouse over the list
// (a screen point) acts on it; false when the point is elsewhere.
bool ComboBoxListMouse(ComboBoxState& st, UINT msg, POINT ptScreen);
bool RegisterComboListClass();

void ComboBoxPaint(HWND hwnd, ComboBoxState& st);
void ComboBoxPaintList(HWND hwndList, ComboBoxState& st);

}  // namespace kiv::platform::controls
