#include "loader/template/KivUIPanelTemplateGuard.h"

namespace Kiv::UX::UI::Panel {

namespace {

size_t& ReflectionDepth() {
  thread_local size_t nDepth = 0;
  return nDepth;
}

}  // namespace

CKivUIPanelTemplateGuard::CKivUIPanelTemplateGuard(bool* pbReflecting) : m_pbReflecting(pbReflecting) {
  m_bReentering = *m_pbReflecting;
  m_bTooDeep = !m_bReentering && ReflectionDepth() >= kMaxDepth;
  if (!IsEntered()) return;
  *m_pbReflecting = true;
  ++ReflectionDepth();
}

CKivUIPanelTemplateGuard::~CKivUIPanelTemplateGuard() {
  if (!IsEntered()) return;
  *m_pbReflecting = false;
  --ReflectionDepth();
}

}  // namespace Kiv::UX::UI::Panel
