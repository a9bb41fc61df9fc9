#include <SDL.h>

#include <string>
#include <thread>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/base/Utf.h"

namespace kiv::platform::backend::sdl {

// SDL's video thread owns the X connection, and Xlib is not safe to share
// across threads; the clipboard stays on it. SDL keeps the text and answers
// other programs' requests for the CLIPBOARD selection as its events are
// pumped, which the message loop does while it waits.
bool SdlBackend::SetClipboardText(const std::u16string& sText) {
  if (std::this_thread::get_id() != m_guiThread) return false;
  return SDL_SetClipboardText(Utf16ToUtf8(sText).c_str()) == 0;
}

bool SdlBackend::GetClipboardText(std::u16string* psText) {
  if (std::this_thread::get_id() != m_guiThread) return false;
  if (!psText) return SDL_HasClipboardText() == SDL_TRUE;
  char* psz = SDL_GetClipboardText();  // "" (never null) when there is no text or SDL failed
  if (!psz) return false;
  std::u16string text = Utf8ToUtf16(psz);
  SDL_free(psz);
  if (text.empty()) return false;
  *psText = std::move(text);
  return true;
}

}  // namespace kiv::platform::backend::sdl
