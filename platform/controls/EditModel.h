#pragma once
// The text, caret and selection of a single-line edit box, with the edits
// that keys, typing and the edit messages make, and the one edit that undo
// takes back. No window: the edit box's procedure drives it. Internal to
// platform/controls.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiv::platform::controls {

// How an edit joins the one before it for undo: typing on after typed
// text, or deleting on next to what was deleted, extends the last edit;
// any other edit, or a move of the caret between, starts a new one.
enum class EditKind : uint8_t { Typing, Deleting, Other };

class EditModel {
 public:
  // The limit of a new single-line edit box; EM_LIMITTEXT 0 sets kMaxLimit.
  // A limit bounds what the user enters (typing, pastes): a text set whole
  // may run past it.
  static constexpr size_t kDefaultLimit = 32767;
  static constexpr size_t kMaxLimit = 0x7FFFFFFE;

  const std::u16string& Text() const { return m_sText; }
  size_t Caret() const { return m_nCaret; }
  size_t SelStart() const { return m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret; }
  size_t SelEnd() const { return m_nAnchor < m_nCaret ? m_nCaret : m_nAnchor; }
  bool HasSelection() const { return m_nAnchor != m_nCaret; }
  size_t Limit() const { return m_nLimit; }
  void SetLimit(size_t n);

  // The whole text, however long; the caret goes to the start and nothing
  // is left to undo.
  void SetText(std::u16string_view s);
  // EM_SETSEL: start -1 drops the selection, an end below 0 means the end of
  // the text; the caret goes to the end position.
  void SetSel(long nStart, long nEnd);
  // Replaces the selection with s, as much as the limit lets in; true when
  // the text changed. A typed character that the limit keeps out changes
  // nothing, not even the selection.
  bool ReplaceSel(std::u16string_view s, EditKind eKind = EditKind::Other);
  // The units the limit lets in over the selection.
  size_t Room() const;
  std::u16string_view Selection() const;
  bool DeleteBack();
  bool DeleteForward();

  // The last edit is taken back, and becomes the edit that undo takes back
  // next; the text it brings back is selected.
  bool Undo();
  bool CanUndo() const { return m_bCanUndo; }
  void EmptyUndo() { m_bCanUndo = false; }

  void MoveTo(size_t nPos, bool bExtend);
  void Left(bool bExtend);
  void Right(bool bExtend);
  void Home(bool bExtend) { MoveTo(0, bExtend); }
  void End(bool bExtend) { MoveTo(m_sText.size(), bExtend); }
  void SelectWordAt(size_t nPos);
  // To the start of the word before or after the caret (spaces and tabs
  // part words).
  void WordLeft(bool bExtend);
  void WordRight(bool bExtend);

 private:
  // What the last edit took out and put in at nPos.
  struct UndoRecord {
    size_t nPos = 0;
    std::u16string sRemoved;
    std::u16string sInserted;
    EditKind eKind = EditKind::Other;
  };
  bool Joins(EditKind eKind, size_t nStart, size_t nEnd) const;
  void Record(EditKind eKind, size_t nStart, std::u16string_view removed, std::u16string_view inserted);

  std::u16string m_sText;
  size_t m_nCaret = 0;
  size_t m_nAnchor = 0;
  size_t m_nLimit = kDefaultLimit;
  UndoRecord m_undo;
  bool m_bCanUndo = false;
  bool m_bJoinable = false;  // the next edit may extend m_undo
};

}  // namespace kiv::platform::controls
