#pragma once
// The input of one thread's queue: raw events as the backend delivered them
// on that thread, the messages cooked from them, and the key states as
// cooking and retrieval have reached them. The backend delivers input on
// the GUI thread, so another thread's loop finds its own queue empty and
// never cooks; only the owner touches it, without a lock. Internal to
// platform/win.

#include <array>
#include <deque>

#include "platform/backend/InputEvent.h"
#include "platform/win/Messages.h"

namespace kiv::platform::win {

struct CookedInput {
  MSG msg;
  std::array<BYTE, 256> keys;  // key state as of this message
  WCHAR ch;                    // what TranslateMessage makes of a key press
  HWND hwndMoveTarget;         // for a move: the top-level window it was over (MoveTarget)
};

struct RetrievedKey {
  MSG msg;
  WCHAR ch;
};

struct InputQueue {
  std::deque<backend::InputEvent> raw;
  std::deque<CookedInput> cooked;
  std::array<BYTE, 256> keys{};           // as cooking has reached them
  std::array<BYTE, 256> retrievedKeys{};  // as of the last input message retrieved (GetKeyState)
  std::deque<RetrievedKey> retrieved;     // the last key presses retrieved, for TranslateMessage
};

}  // namespace kiv::platform::win
