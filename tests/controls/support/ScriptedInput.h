#pragma once
// Scripted input for the control suites: a step is a pointer move, a mouse
// button, a key, a chord, typed text or a change to the control under test,
// played on a ControlFrameTest's frame with the pump run after each, so that
// a table of scripts can drive a control as a user would.

#include <vector>

#include "tests/controls/support/ControlTestSupport.h"

namespace kiv::test {

struct SInputStep {
  enum class EKind { Move, Click, Down, Up, KeyDown, KeyUp, Tap, Chord, Text, Focus, Enable, Disable };
  EKind eKind;
  POINT pt = {};       // Move, Click: the client point
  int n = 0;           // Click, Down, Up: the mouse button; key steps: the virtual key
  UINT nModifier = 0;  // Chord: the key held around the tap
  const char16_t* psText = u"";
};

inline constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

// The steps, spelled as a script reads.
namespace step {
using EKind = SInputStep::EKind;
constexpr SInputStep At(int x, int y) { return {EKind::Move, {x, y}}; }
constexpr SInputStep Click(int x, int y, int nButton = kLeft) { return {EKind::Click, {x, y}, nButton}; }
constexpr SInputStep Down(int nButton = kLeft) { return {EKind::Down, {}, nButton}; }
constexpr SInputStep Up(int nButton = kLeft) { return {EKind::Up, {}, nButton}; }
constexpr SInputStep KeyDown(UINT nKey) { return {EKind::KeyDown, {}, static_cast<int>(nKey)}; }
constexpr SInputStep KeyUp(UINT nKey) { return {EKind::KeyUp, {}, static_cast<int>(nKey)}; }
constexpr SInputStep Tap(UINT nKey) { return {EKind::Tap, {}, static_cast<int>(nKey)}; }
constexpr SInputStep Chord(UINT nModifier, UINT nKey) { return {EKind::Chord, {}, static_cast<int>(nKey), nModifier}; }
constexpr SInputStep Type(const char16_t* psText) { return {EKind::Text, {}, 0, 0, psText}; }
// Focus, Enable and Disable act on the fixture's subject.
constexpr SInputStep Focus() { return {EKind::Focus}; }
constexpr SInputStep Enable() { return {EKind::Enable}; }
constexpr SInputStep Disable() { return {EKind::Disable}; }
}  // namespace step

class ScriptedInputTest : public ControlFrameTest {
 protected:
  // The control that Focus, Enable and Disable steps act on.
  void SetSubject(PanelPtr pSubject) { m_pSubject = std::move(pSubject); }
  void Play(const SInputStep& step);
  void Play(const std::vector<SInputStep>& steps);
  PanelPtr KeyFocus();
  bool SubjectHasFocus() { return m_pSubject && KeyFocus() == m_pSubject; }
  // Lets go of every mouse button, so that the next script starts unpressed.
  void ReleaseButtons();

 private:
  void PlayPointer(const SInputStep& step);
  void PlayKey(const SInputStep& step);
  void PlaySubject(const SInputStep& step);

  PanelPtr m_pSubject;
};

}  // namespace kiv::test
