#pragma once
// The text, caret and selection of a single-line edit box, with the edits
// that keys, typing and the edit messages make. No window: the edit box's
// procedure drives it. Internal to platform/controls.

#include <cstddef>
#include <string>
#include <string_view>

namespace kiv::platform::controls {

class EditModel {
 public:
  // The limit of a new single-line edit box, and what EM_LIMITTEXT 0 sets.
  static constexpr size_t kDefaultLimit = 30000;
  static constexpr size_t kMaxLimit = 0x7FFFFFFE;

  const std::u16string& Text() const { return m_sText; }
  size_t Caret() const { return m_nCaret; }
  size_t SelStart() const { return m_nAnchor < m_nCaret ? m_nAnchor : m_nCaret; }
  size_t SelEnd() const { return m_nAnchor < m_nCaret ? m_nCaret : m_nAnchor; }
  bool HasSelection() const { return m_nAnchor != m_nCaret; }
  size_t Limit() const { return m_nLimit; }
  void SetLimit(size_t n);

  // The whole text (cut at the limit); the caret goes to the start.
  void SetText(std::u16string_view s);
  // EM_SETSEL: start -1 drops the selection, an end below 0 means the end of
  // the text; the caret goes to the end position.
  void SetSel(long nStart, long nEnd);
  // Replaces the selection with s, as much as the limit lets in; true when
  // the text changed.
  bool ReplaceSel(std::u16string_view s);
  bool DeleteBack();
  bool DeleteForward();

  void MoveTo(size_t nPos, bool bExtend);
  void Left(bool bExtend);
  void Right(bool bExtend);
  void Home(bool bExtend) { MoveTo(0, bExtend); }
  void End(bool bExtend) { MoveTo(m_sText.size(), bExtend); }
  void SelectWordAt(size_t nPos);

 private:
  std::u16string m_sText;
  size_t m_nCaret = 0;
  size_t m_nAnchor = 0;
  size_t m_nLimit = kDefaultLimit;
};

}  // namespace kiv::platform::controls
