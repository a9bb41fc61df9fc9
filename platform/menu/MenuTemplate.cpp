// Menu templates in their binary form: building one from a table, and
// LoadMenuIndirectW reading one into menu objects.

#include "platform/menu/MenuTemplate.h"

#include <cstdint>

#include "platform/base/Errors.h"
#include "platform/menu/MenuApi.h"

namespace kiv::platform::menu {
namespace {

void PutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(static_cast<BYTE>(w & 0xFF));
  out.push_back(static_cast<BYTE>(w >> 8));
}

void PutItems(std::vector<BYTE>& out, const std::vector<MenuTemplateItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    WORD option = static_cast<WORD>(it.nFlags & ~MF_END);
    if (!it.children.empty()) option |= MF_POPUP;
    if (i + 1 == items.size()) option |= MF_END;
    PutWord(out, option);
    if (!(option & MF_POPUP)) PutWord(out, static_cast<WORD>(it.nId));
    for (char16_t ch : it.sText) PutWord(out, ch);
    PutWord(out, 0);
    if (option & MF_POPUP) PutItems(out, it.children);
  }
}

struct Reader {
  const BYTE* p;
  size_t left;  // SIZE_MAX: no bound known (LoadMenuIndirectW)
  bool ok = true;
  WORD Word() {
    if (left < 2) {
      ok = false;
      return 0;
    }
    WORD w = static_cast<WORD>(p[0] | (p[1] << 8));
    p += 2;
    if (left != SIZE_MAX) left -= 2;
    return w;
  }
  bool Skip(size_t n) {
    if (left != SIZE_MAX && n > left) return false;
    p += n;
    if (left != SIZE_MAX) left -= n;
    return true;
  }
};

// The reason a level could not be read; ERROR_SUCCESS when it was.
DWORD ReadLevel(Reader& r, HMENU hMenu, int depth);

// An item the menu objects cannot hold (a bitmap or owner-drawn one) fails
// the whole template, as a malformed one does, and gives back its submenu.
DWORD AppendItem(HMENU hMenu, UINT flags, UINT_PTR id, const std::u16string& text) {
  SetLastError(ERROR_SUCCESS);
  if (AppendMenuW(hMenu, flags, id, text.c_str())) return ERROR_SUCCESS;
  const DWORD error = GetLastError();
  if (flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(id));
  return error != ERROR_SUCCESS ? error : ERROR_INVALID_DATA;
}

DWORD ReadLevel(Reader& r, HMENU hMenu, int depth) {
  if (depth > 32) return ERROR_INVALID_DATA;
  for (;;) {
    WORD option = r.Word();
    WORD id = (option & MF_POPUP) ? 0 : r.Word();
    std::u16string text;
    for (WORD ch = r.Word(); r.ok && ch; ch = r.Word()) text.push_back(ch);
    if (!r.ok) return ERROR_INVALID_DATA;
    UINT flags = option & ~(MF_END | MF_POPUP);
    if (text.empty() && !(option & MF_POPUP) && id == 0) flags |= MF_SEPARATOR;
    DWORD error = ERROR_SUCCESS;
    if (option & MF_POPUP) {
      HMENU sub = CreatePopupMenu();
      error = ReadLevel(r, sub, depth + 1);
      if (error != ERROR_SUCCESS) {
        DestroyMenu(sub);
        return error;
      }
      error = AppendItem(hMenu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text);
    } else {
      error = AppendItem(hMenu, flags, id, text);
    }
    if (error != ERROR_SUCCESS) return error;
    if (option & MF_END) return ERROR_SUCCESS;
  }
}

}  // namespace

std::vector<BYTE> BuildMenuTemplate(const std::vector<MenuTemplateItem>& items) {
  std::vector<BYTE> out;
  PutWord(out, 0);  // version
  PutWord(out, 0);  // offset of the items after the header
  if (!items.empty()) PutItems(out, items);
  return out;
}

namespace {

HMENU ReadTemplate(const void* pTemplate, size_t nLimit) {
  if (!pTemplate) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Reader r{static_cast<const BYTE*>(pTemplate), nLimit};
  WORD version = r.Word(), offset = r.Word();
  if (!r.ok || version != 0 || !r.Skip(offset)) {
    SetLastError(ERROR_INVALID_DATA);  // the extended template form is not read
    return nullptr;
  }
  HMENU hMenu = CreateMenu();
  if (r.left == 0) return hMenu;  // a template without items
  const DWORD error = ReadLevel(r, hMenu, 0);
  if (error != ERROR_SUCCESS) {
    DestroyMenu(hMenu);
    SetLastError(error);
    return nullptr;
  }
  return hMenu;
}

}  // namespace

HMENU LoadMenuTemplate(const void* pTemplate, size_t nBytes) { return ReadTemplate(pTemplate, nBytes); }

}  // namespace kiv::platform::menu

HMENU LoadMenuIndirectW(LPCMENUTEMPLATEW lpMenuTemplate) {
  return kiv::platform::menu::ReadTemplate(lpMenuTemplate, SIZE_MAX);
}
