/*
 * Edits a line of text held with a caret and an anchor, the selection being whatever lies between
 * them. Typing, deleting and pasting come down to ReplaceSel, which cuts the input to Room, has
 * Record note the change for undo, and only then alters the text. Caret moves end in MoveTo, which
 * clamps the position and clears m_bJoinable, so that the next edit starts an undo record of its
 * own.
 */
#include "platform/controls/EditModel.h"

#include <algorithm>

namespace kiv::platform::controls {
namespace {

bool IsWordBreak(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

void EditModel::SetLimit(size_t n) { m_nLimit = n == 0 ? kMaxLimit : std::min(n, kMaxLimit); }

void EditModel::SetText(std::u16string_view s) {
  m_sText.assign(s);
  m_nCaret = m_nAnchor = 0;
  m_bCanUndo = m_bJoinable = false;
}

void EditModel::SetSel(long nStart, long nEnd) {
  size_t len = m_sText.size();
  m_bJoinable = false;
  if (nStart == -1) {
    m_nAnchor = m_nCaret;
    return;
  }
  auto clamp = [len](long v) { return v < 0 ? len : std::min(static_cast<size_t>(v), len); };
  m_nAnchor = clamp(nStart);
  m_nCaret = clamp(nEnd);
}

// The inner min keeps the unsigned subtraction from wrapping when the text already exceeds the
// limit: with limit 5, 8 units of text and 2 selected, 6 would stay, so the room is 5 - 5 = 0.
size_t EditModel::Room() const { return m_nLimit - std::min(m_nLimit, m_sText.size() - (SelEnd() - SelStart())); }

std::u16string_view EditModel::Selection() const {
  return std::u16string_view(m_sText).substr(SelStart(), SelEnd() - SelStart());
}

bool EditModel::ReplaceSel(std::u16string_view s, EditKind eKind) {
  size_t start = SelStart(), end = SelEnd();
  std::u16string_view in = s.substr(0, std::min(s.size(), Room()));
  if ((start == end && in.empty()) || (eKind == EditKind::Typing && in.size() < s.size())) return false;
  // Selection() is a view into m_sText, so Record has to copy it before the replace below
  // overwrites it.
  Record(eKind, start, Selection(), in);
  m_sText.replace(start, end - start, in);
  m_nCaret = m_nAnchor = start + in.size();
  m_bJoinable = eKind != EditKind::Other;
  return true;
}

// Typing joins only at the end of what was typed: after "ab" at position 3 the next unit must go
// in at 5. Deleting joins when the removed range ends at nPos (Backspace) or starts there
// (Delete).
bool EditModel::Joins(EditKind eKind, size_t nStart, size_t nEnd) const {
  if (!m_bCanUndo || !m_bJoinable || eKind != m_undo.eKind) return false;
  if (eKind == EditKind::Typing) return nStart == nEnd && nStart == m_undo.nPos + m_undo.sInserted.size();
  return eKind == EditKind::Deleting && m_undo.sInserted.empty() && (nEnd == m_undo.nPos || nStart == m_undo.nPos);
}

void EditModel::Record(EditKind eKind, size_t nStart, std::u16string_view removed, std::u16string_view inserted) {
  size_t end = nStart + removed.size();
  if (!Joins(eKind, nStart, end)) {
    m_undo = UndoRecord{nStart, std::u16string(removed), std::u16string(inserted), eKind};
    m_bCanUndo = true;
  } else if (eKind == EditKind::Typing) {
    m_undo.sInserted += inserted;
  } else if (end == m_undo.nPos) {  // BackSpace on the left of what went before
    // After Backspace removed unit 4, the next one removes unit 3, which stood before it; it goes
    // in front and nPos drops to 3.
    m_undo.sRemoved.insert(0, removed);
    m_undo.nPos = nStart;
  } else {
    m_undo.sRemoved += removed;
  }
}

bool EditModel::Undo() {
  UndoRecord& u = m_undo;
  if (!m_bCanUndo) return false;
  // Every change of the text records or empties the undo; a text that does
  // not hold what was put in means a fault, and is left alone.
  if (u.nPos > m_sText.size() || m_sText.compare(u.nPos, u.sInserted.size(), u.sInserted) != 0) {
    m_bCanUndo = false;
    return false;
  }
  m_sText.replace(u.nPos, u.sInserted.size(), u.sRemoved);
  // Swapping the two strings turns the record into its own reverse, so a second Undo redoes the
  // edit. Kind Other keeps later typing from joining it.
  std::swap(u.sRemoved, u.sInserted);
  u.eKind = EditKind::Other;
  m_nAnchor = u.nPos;
  m_nCaret = u.nPos + u.sInserted.size();
  m_bJoinable = false;
  return true;
}

bool EditModel::DeleteBack() {
  if (!HasSelection()) {
    if (m_nCaret == 0) return false;
    // The unit before the caret becomes the selection, so ReplaceSel removes and records it like
    // any other.
    m_nAnchor = m_nCaret - 1;
  }
  return ReplaceSel(u"", EditKind::Deleting);
}

bool EditModel::DeleteForward() {
  if (!HasSelection()) {
    if (m_nCaret >= m_sText.size()) return false;
    m_nAnchor = m_nCaret + 1;
  }
  return ReplaceSel(u"", EditKind::Deleting);
}

void EditModel::MoveTo(size_t nPos, bool bExtend) {
  m_nCaret = std::min(nPos, m_sText.size());
  if (!bExtend) m_nAnchor = m_nCaret;
  m_bJoinable = false;
}

void EditModel::Left(bool bExtend) {
  if (!bExtend && HasSelection())
    MoveTo(SelStart(), false);
  else
    MoveTo(m_nCaret == 0 ? 0 : m_nCaret - 1, bExtend);
}

void EditModel::Right(bool bExtend) {
  if (!bExtend && HasSelection())
    MoveTo(SelEnd(), false);
  else
    MoveTo(m_nCaret + 1, bExtend);
}

void EditModel::SelectWordAt(size_t nPos) {
  size_t pos = std::min(nPos, m_sText.size());
  // Grows both ways from pos up to the nearest blanks. In "ab cd", position 2 touches the end of
  // "ab" and selects 0 to 2; between two blanks nothing is selected.
  size_t start = pos, end = pos;
  while (start > 0 && !IsWordBreak(m_sText[start - 1])) --start;
  while (end < m_sText.size() && !IsWordBreak(m_sText[end])) ++end;
  m_nAnchor = start;
  m_nCaret = end;
  m_bJoinable = false;
}

void EditModel::WordLeft(bool bExtend) {
  size_t p = m_nCaret;
  while (p > 0 && IsWordBreak(m_sText[p - 1])) --p;
  while (p > 0 && !IsWordBreak(m_sText[p - 1])) --p;
  MoveTo(p, bExtend);
}

void EditModel::WordRight(bool bExtend) {
  // Leaves the current word first, then the blanks after it: in "ab  cd", from 0 to 2 and on to 4.
  // WordLeft skips in the opposite order, blanks first, so from 4 it reaches 0.
  size_t p = m_nCaret, n = m_sText.size();
  while (p < n && !IsWordBreak(m_sText[p])) ++p;
  while (p < n && IsWordBreak(m_sText[p])) ++p;
  MoveTo(p, bExtend);
}

}  // namespace kiv::platform::controls
