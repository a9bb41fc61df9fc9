/*
 * Carries out the edit box's commands on its EditModel and the clipboard. A command first checks,
 * through OwnTextAbilities or the style, whether it may act, then changes the model, and calls
 * EditChanged only when the model reports a change, so a command without effect sends no
 * EN_CHANGE. EditCan gives the same answers beforehand, with Paste added.
 */
#include "platform/controls/EditCommands.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlState.h"
#include "platform/sys/GlobalMemory.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

bool PutOnClipboard(HWND hwnd, std::u16string_view text) {
  if (!OpenClipboard(hwnd)) return false;
  HGLOBAL h = EmptyClipboard() ? GlobalAllocText(text) : nullptr;
  const bool bDone = h && SetClipboardData(CF_UNICODETEXT, h) != nullptr;
  // After a successful SetClipboardData the system owns the block, so it is freed here only when
  // the handover failed.
  if (h && !bDone) GlobalFree(h);
  CloseClipboard();
  return bDone;
}

bool TakeFromClipboard(HWND hwnd, std::u16string* pText) {
  if (!OpenClipboard(hwnd)) return false;
  HANDLE h = GetClipboardData(CF_UNICODETEXT);
  // The handle stays the clipboard's, so its text is copied out before CloseClipboard.
  std::optional<std::u16string> text = h ? GlobalText(h) : std::nullopt;
  CloseClipboard();
  if (text) *pText = std::move(*text);
  return text.has_value();
}

// Everything but Paste, which asks the machine's clipboard: the commands
// that act on the box's own text need not.
EditAbilities OwnTextAbilities(HWND hwnd, const EditState& st) {
  const EditModel& m = st.model;
  const bool bWrite = !HasStyle(hwnd, ES_READONLY), bShow = !HasStyle(hwnd, ES_PASSWORD);
  EditAbilities can;
  can.bUndo = bWrite && m.CanUndo();
  can.bCopy = bShow && m.HasSelection();
  can.bCut = can.bCopy && bWrite;
  can.bDelete = bWrite && m.HasSelection();
  // False for an empty text too, since both ends are then 0.
  can.bSelectAll = m.SelStart() != 0 || m.SelEnd() != m.Text().size();
  return can;
}

}  // namespace

void EditRefresh(HWND hwnd, EditState& st) {
  ScrollToCaret(hwnd, st);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void EditChanged(HWND hwnd, EditState& st) {
  st.bModified = true;
  EditRefresh(hwnd, st);
  NotifyParent(hwnd, EN_UPDATE);
  NotifyParent(hwnd, EN_CHANGE);
}

EditAbilities EditCan(HWND hwnd, const EditState& st) {
  EditAbilities can = OwnTextAbilities(hwnd, st);
  can.bPaste = !HasStyle(hwnd, ES_READONLY) && IsClipboardFormatAvailable(CF_UNICODETEXT);
  return can;
}

void EditCopy(HWND hwnd, EditState& st) {
  if (OwnTextAbilities(hwnd, st).bCopy) PutOnClipboard(hwnd, st.model.Selection());
}

void EditCut(HWND hwnd, EditState& st) {
  if (!OwnTextAbilities(hwnd, st).bCut || !PutOnClipboard(hwnd, st.model.Selection())) return;
  if (st.model.ReplaceSel(u"")) EditChanged(hwnd, st);
}

void EditPaste(HWND hwnd, EditState& st) {
  std::u16string text;
  if (HasStyle(hwnd, ES_READONLY) || !TakeFromClipboard(hwnd, &text)) return;
  // find_first_of gives npos when there is no line break, and min then keeps the full length;
  // "ab\r\ncd" is cut to 2 units.
  text.resize(std::min(text.size(), text.find_first_of(u"\r\n")));
  // Room counts the selection as free space, so it must be asked before ReplaceSel fills that
  // space. With room for 3 units, a paste of 5 enters 3 and sends EN_MAXTEXT after EN_CHANGE.
  const bool bCutOff = text.size() > st.model.Room();
  if (st.model.ReplaceSel(text)) EditChanged(hwnd, st);
  if (bCutOff) NotifyParent(hwnd, EN_MAXTEXT);
}

void EditClear(HWND hwnd, EditState& st) {
  if (OwnTextAbilities(hwnd, st).bDelete && st.model.ReplaceSel(u"")) EditChanged(hwnd, st);
}

void EditUndo(HWND hwnd, EditState& st) {
  if (OwnTextAbilities(hwnd, st).bUndo && st.model.Undo()) EditChanged(hwnd, st);
}

}  // namespace kiv::platform::controls
