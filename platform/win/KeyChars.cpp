/*
 * Turns a virtual key and the 256 key states into the character the press types, trying letters
 * first, then digits, the number pad and single keys, and leaving the rest to a punctuation table.
 */
#include "platform/win/KeyChars.h"

#include "platform/win/InputDefs.h"

namespace kiv::platform::win {
namespace {

bool Down(const BYTE* keys, UINT vk) { return (keys[vk] & 0x80) != 0; }

WCHAR Punctuation(UINT vk, bool shift) {
  struct Entry {
    UINT vk;
    WCHAR plain, shifted;
  };
  static const Entry table[] = {
      {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
      {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},
      {VK_OEM_5, u'\\', u'|'},     {VK_OEM_6, u']', u'}'},    {VK_OEM_7, u'\'', u'"'},
  };
  for (const auto& e : table)
    if (e.vk == vk) return shift ? e.shifted : e.plain;
  return 0;
}

}  // namespace

WCHAR CharForKey(UINT vk, const BYTE* keys) {
  bool shift = Down(keys, VK_SHIFT), ctrl = Down(keys, VK_CONTROL);
  // Caps Lock counts by its toggle bit, not by whether the key is held.
  bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives a control character whatever Shift says: Ctrl+C is 'C' - 'A' + 1 =
    // 3.
    if (ctrl) return static_cast<WCHAR>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out. Adding 32 makes the lower case letter: 65 becomes
    // 97.
    return static_cast<WCHAR>((shift != caps) ? vk : vk + 32);
  }
  // This stands after the letters, so Ctrl silences all the keys below, Enter and Space included.
  if (ctrl) return 0;
  if (vk >= '0' && vk <= '9') {
    static const char16_t shifted[] = u")!@#$%^&*(";
    return shift ? shifted[vk - '0'] : static_cast<WCHAR>(vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>(u'0' + (vk - VK_NUMPAD0));
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 0x08;
    case VK_TAB: return u'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: return Punctuation(vk, shift);
  }
}

}  // namespace kiv::platform::win
