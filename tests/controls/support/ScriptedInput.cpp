/*
 * Turns scripted steps into calls on the fixture's input helpers. Play sorts each step by kind
 * into pointer, key or subject handling, and those functions rely on that sorting: their default
 * branches stand for the one kind left over. Steps run strictly in order and share the pointer
 * position and the button and key state that earlier steps left behind.
 */
#include "tests/controls/support/ScriptedInput.h"

#include "platform/backend/Headless.h"

namespace kiv::test {

namespace hl = kiv::platform::headless;
using EKind = SInputStep::EKind;

void ScriptedInputTest::Play(const std::vector<SInputStep>& steps) {
  for (const SInputStep& s : steps) Play(s);
}

void ScriptedInputTest::Play(const SInputStep& s) {
  switch (s.eKind) {
    case EKind::Move:
    case EKind::Click:
    case EKind::Down:
    case EKind::Up: PlayPointer(s); break;
    case EKind::KeyDown:
    case EKind::KeyUp:
    case EKind::Tap:
    case EKind::Chord:
    case EKind::Text: PlayKey(s); break;
    case EKind::Focus:
    case EKind::Enable:
    case EKind::Disable: PlaySubject(s); break;
  }
}

void ScriptedInputTest::PlayPointer(const SInputStep& s) {
  // A Click passes all three conditions and so moves, presses and releases. Down and Up use the
  // pointer's current place.
  if (s.eKind == EKind::Move || s.eKind == EKind::Click) MoveTo(s.pt.x, s.pt.y);
  if (s.eKind == EKind::Down || s.eKind == EKind::Click) Press(s.n);
  if (s.eKind == EKind::Up || s.eKind == EKind::Click) Release(s.n);
}

void ScriptedInputTest::PlayKey(const SInputStep& s) {
  const UINT nKey = static_cast<UINT>(s.n);
  switch (s.eKind) {
    case EKind::KeyDown: Key(nKey, true); break;
    case EKind::KeyUp: Key(nKey, false); break;
    case EKind::Chord:
      // The modifier goes down first and up last, so the key's press and release both happen while
      // it is held.
      Key(s.nModifier, true);
      Key(nKey, true);
      Key(nKey, false);
      Key(s.nModifier, false);
      break;
    case EKind::Text:
      // Typed text bypasses the Key helper, so it needs its own pump.
      hl::Text(s.psText);
      hl::PumpMessages();
      break;
    default:
      Key(nKey, true);
      Key(nKey, false);
      break;
  }
}

void ScriptedInputTest::PlaySubject(const SInputStep& s) {
  // A missing subject ends this step only, and Play goes on with the rest of the script.
  ASSERT_NE(m_pSubject, nullptr) << "the script acts on a subject the fixture did not name";
  switch (s.eKind) {
    case EKind::Focus: ASSERT_EQ(m_pFrame->SetKeyFocus(m_pSubject), S_OK); break;
    case EKind::Enable: ASSERT_EQ(m_pSubject->SetEnable(true), S_OK); break;
    default: ASSERT_EQ(m_pSubject->SetEnable(false), S_OK); break;
  }
}

PanelPtr ScriptedInputTest::KeyFocus() {
  // Stays null when no panel has the focus. SubjectHasFocus therefore checks the subject first, so
  // that two nulls do not count as focus.
  PanelPtr pFocus;
  m_pFrame->GetKeyFocus(&pFocus);
  return pFocus;
}

void ScriptedInputTest::ReleaseButtons() {
  for (int nButton : {kLeft, kRight, kMiddle}) Release(nButton);
}

}  // namespace kiv::test
