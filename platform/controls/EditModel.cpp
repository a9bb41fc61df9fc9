#include "platform/controls/EditModel.h"

#include <algorithm>

namespace kiv::platform::controls {

void EditModel::SetLimit(size_t n) { m_nLimit = n == 0 ? kMaxLimit : std::min(n, kMaxLimit); }

void EditModel::SetText(std::u16string_view s) {
  m_sText.assign(s.substr(0, std::min(s.size(), m_nLimit)));
  m_nCaret = m_nAnchor = 0;
}

void EditModel::SetSel(long nStart, long nEnd) {
  size_t len = m_sText.size();
  if (nStart == -1) {
    m_nAnchor = m_nCaret;
    return;
  }
  auto clamp = [len](long v) { return v < 0 ? len : std::min(static_cast<size_t>(v), len); };
  m_nAnchor = clamp(nStart);
  m_nCaret = clamp(nEnd);
}

bool EditModel::ReplaceSel(std::u16string_view s) {
  size_t start = SelStart(), end = SelEnd();
  size_t room = m_nLimit - std::min(m_nLimit, m_sText.size() - (end - start));
  std::u16string_view in = s.substr(0, std::min(s.size(), room));
  if (start == end && in.empty()) return false;
  m_sText.replace(start, end - start, in);
  m_nCaret = m_nAnchor = start + in.size();
  return true;
}

bool EditModel::DeleteBack() {
  if (!HasSelection()) {
    if (m_nCaret == 0) return false;
    m_nAnchor = m_nCaret - 1;
  }
  return ReplaceSel(u"");
}

bool EditModel::DeleteForward() {
  if (!HasSelection()) {
    if (m_nCaret >= m_sText.size()) return false;
    m_nAnchor = m_nCaret + 1;
  }
  return ReplaceSel(u"");
}

void EditModel::MoveTo(size_t nPos, bool bExtend) {
  m_nCaret = std::min(nPos, m_sText.size());
  if (!bExtend) m_nAnchor = m_nCaret;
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
  auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t'; };
  size_t pos = std::min(nPos, m_sText.size());
  size_t start = pos, end = pos;
  while (start > 0 && !isSpace(m_sText[start - 1])) --start;
  while (end < m_sText.size() && !isSpace(m_sText[end])) ++end;
  m_nAnchor = start;
  m_nCaret = end;
}

}  // namespace kiv::platform::controls
