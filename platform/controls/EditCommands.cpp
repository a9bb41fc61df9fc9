#include "platform/controls/EditCommands.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/controls/ControlDefs.h"
#include "platform/controls/ControlState.h"
#include "platform/sys/GlobalMemory.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

bool HasStyle(HWND hwnd, DWORD dwStyle) { return (StyleOf(hwnd) & dwStyle) != 0; }

bool PutOnClipboard(HWND hwnd, std::u16string_view text) {
  if (!OpenClipboard(hwnd)) return false;
  bool bDone = false;
  HGLOBAL h = EmptyClipboard() ? GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t)) : nullptr;
  if (auto* p = h ? static_cast<char16_t*>(GlobalLock(h)) : nullptr) {
    std::memcpy(p, text.data(), text.size() * sizeof(char16_t));
    p[text.size()] = 0;
    GlobalUnlock(h);
    bDone = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
  }
  if (h && !bDone) GlobalFree(h);
  CloseClipboard();
  return bDone;
}

bool TakeFromClipboard(HWND hwnd, std::u16string* pText) {
  if (!OpenClipboard(hwnd)) return false;
  HANDLE h = GetClipboardData(CF_UNICODETEXT);
  const auto* p = h ? static_cast<const char16_t*>(GlobalLock(h)) : nullptr;
  if (p) {
    std::u16string_view text(p, GlobalSize(h) / sizeof(char16_t));
    pText->assign(text.substr(0, text.find(u'\0')));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return p != nullptr;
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
  const EditModel& m = st.model;
  const bool bWrite = !HasStyle(hwnd, ES_READONLY), bShow = !HasStyle(hwnd, ES_PASSWORD);
  EditAbilities can;
  can.bUndo = bWrite && m.CanUndo();
  can.bCopy = bShow && m.HasSelection();
  can.bCut = can.bCopy && bWrite;
  can.bPaste = bWrite && IsClipboardFormatAvailable(CF_UNICODETEXT);
  can.bDelete = bWrite && m.HasSelection();
  can.bSelectAll = m.SelStart() != 0 || m.SelEnd() != m.Text().size();
  return can;
}

void EditCopy(HWND hwnd, EditState& st) {
  if (EditCan(hwnd, st).bCopy) PutOnClipboard(hwnd, st.model.Selection());
}

void EditCut(HWND hwnd, EditState& st) {
  if (!EditCan(hwnd, st).bCut || !PutOnClipboard(hwnd, st.model.Selection())) return;
  if (st.model.ReplaceSel(u"")) EditChanged(hwnd, st);
}

void EditPaste(HWND hwnd, EditState& st) {
  std::u16string text;
  if (HasStyle(hwnd, ES_READONLY) || !TakeFromClipboard(hwnd, &text)) return;
  text.resize(std::min(text.size(), text.find_first_of(u"\r\n")));
  const bool bCutOff = text.size() > st.model.Room();
  if (st.model.ReplaceSel(text)) EditChanged(hwnd, st);
  if (bCutOff) NotifyParent(hwnd, EN_MAXTEXT);
}

void EditClear(HWND hwnd, EditState& st) {
  if (EditCan(hwnd, st).bDelete && st.model.ReplaceSel(u"")) EditChanged(hwnd, st);
}

void EditUndo(HWND hwnd, EditState& st) {
  if (EditCan(hwnd, st).bUndo && st.model.Undo()) EditChanged(hwnd, st);
}

}  // namespace kiv::platform::controls
