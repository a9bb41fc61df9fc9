#pragma once
// Keeps a panel template from reflecting into itself: a template whose body
// creates a panel that takes the same template (a default "ButtonPanel"
// template holding a "ButtonPanel") would recurse without end. While a
// template reflects, its flag is set, and reflections on this thread nest
// at most kMaxDepth deep; a refused reflection leaves the inner panel
// without the template.

#include <cstddef>

namespace Kiv::UX::UI::Panel {

class CKivUIPanelTemplateGuard {
 public:
  static constexpr size_t kMaxDepth = 32;

  // Enters the reflection unless the flag is already set or it would nest too deep.
  explicit CKivUIPanelTemplateGuard(bool* pbReflecting);
  ~CKivUIPanelTemplateGuard();
  CKivUIPanelTemplateGuard(const CKivUIPanelTemplateGuard&) = delete;
  CKivUIPanelTemplateGuard& operator=(const CKivUIPanelTemplateGuard&) = delete;

  bool IsReentering() const { return m_bReentering; }
  bool IsTooDeep() const { return m_bTooDeep; }
  bool IsEntered() const { return !m_bReentering && !m_bTooDeep; }

 private:
  bool* m_pbReflecting;
  bool m_bReentering = false;
  bool m_bTooDeep = false;
};

}  // namespace Kiv::UX::UI::Panel
