#include "platform/backend/sdl/FocusRecord.h"

namespace kiv::platform::backend::sdl {

bool FocusRecord::Give(uint32_t id, bool bViewable, uint64_t nNow) {
  m_nTarget = id;
  if (m_nShownInactive == id) m_nShownInactive = 0;
  m_ePhase = Phase::AwaitingViewable;
  return bViewable && BecameViewable(id, nNow);
}

bool FocusRecord::BecameViewable(uint32_t id, uint64_t nNow) {
  if (m_ePhase != Phase::AwaitingViewable || id != m_nTarget) return false;
  m_ePhase = Phase::Moving;
  m_nDeadline = nNow + kMoveMs;
  return true;
}

void FocusRecord::ShownInactive(uint32_t id, uint64_t nNow) {
  m_nShownInactive = id;
  m_nHandBackUntil = nNow + kMoveMs;
}

// While the target waits to become viewable the focus is wherever the
// server says: a window manager may keep it unmapped for good. The window
// manager's focus of a window shown without activation is the first that
// comes to it soon after it mapped, also while a move of the program's is
// on its way; where none came (no manager, or one that honours the
// request) the record is dropped at its deadline.
FocusRecord::Verdict FocusRecord::Arrived(uint32_t id, uint64_t nNow) {
  if (m_nShownInactive && nNow >= m_nHandBackUntil) m_nShownInactive = 0;
  const bool handBack = id && id == m_nShownInactive;
  if (handBack) {
    m_nShownInactive = 0;
  } else if (m_ePhase != Phase::Settled && id == m_nTarget) {
    m_ePhase = Phase::Settled;
  } else if (m_ePhase == Phase::Moving) {
    if (nNow < m_nDeadline) return Verdict::Wait;
    m_ePhase = Phase::Settled;
  }
  if (id == m_nReported) return Verdict::Unchanged;
  m_nReported = id;
  return handBack ? Verdict::HandBack : Verdict::Report;
}

uint64_t FocusRecord::Deadline() const { return m_ePhase == Phase::Moving ? m_nDeadline : 0; }

uint32_t FocusRecord::Going(uint64_t nNow) const {
  if (m_ePhase == Phase::Moving && nNow >= m_nDeadline) return 0;
  return m_ePhase == Phase::Settled ? 0 : m_nTarget;
}

// The layer hears of a destroyed window's focus going from the window's end.
void FocusRecord::Destroyed(uint32_t id) {
  Forget(id, true);
  if (m_nReported == id) m_nReported = 0;
  if (m_nServerFocus == id) m_nServerFocus = 0;
}

void FocusRecord::ServerSaid(uint32_t id, bool bByPointer) {
  m_bAskServer = false;
  m_nServerFocus = id;
  m_bKeysByPointer = bByPointer;
}

// A move of the program's own to it on its way settles it already.
bool FocusRecord::HoldsByPointer(uint32_t id, uint32_t nSdlFocus, bool bActive, uint64_t nNow) const {
  return id && bActive && m_bKeysByPointer && nSdlFocus != id && Going(nNow) != id;
}

void FocusRecord::Forget(uint32_t id, bool bAsTarget) {
  if (m_nShownInactive == id) m_nShownInactive = 0;
  if (!bAsTarget || m_nTarget != id) return;
  m_nTarget = 0;
  m_ePhase = Phase::Settled;
}

}  // namespace kiv::platform::backend::sdl
