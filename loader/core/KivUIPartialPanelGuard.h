#pragma once
// The partial panel files being read on this thread, innermost last. A file
// that is already on the stack, or one more than kMaxDepth files deep, would
// recurse until the stack overflows; such a file is not entered.

#include <cstddef>

#include "platform/str/StringT.h"

namespace Kiv::UX::UI::Panel {

class CKivUIPartialPanelGuard {
 public:
  static constexpr size_t kMaxDepth = 16;

  // Enters the file (by its canonical path) unless it is refused.
  explicit CKivUIPartialPanelGuard(const CStringW& sCanonicalPath);
  ~CKivUIPartialPanelGuard();
  CKivUIPartialPanelGuard(const CKivUIPartialPanelGuard&) = delete;
  CKivUIPartialPanelGuard& operator=(const CKivUIPartialPanelGuard&) = delete;

  bool IsReentering() const { return m_bReentering; }
  bool IsTooDeep() const { return m_bTooDeep; }
  bool IsEntered() const { return !m_bReentering && !m_bTooDeep; }

 private:
  bool m_bReentering = false;
  bool m_bTooDeep = false;
};

}  // namespace Kiv::UX::UI::Panel
