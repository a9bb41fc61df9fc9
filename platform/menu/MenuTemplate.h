#pragma once
// Builds the binary form of a menu template from a C++ table, for the
// module resources that LoadMenuW reads.

#include <string>
#include <vector>

#include "platform/base/Types.h"

namespace kiv::platform::menu {

struct MenuTemplateItem {
  std::u16string sText;  // empty with MF_SEPARATOR
  UINT nId = 0;          // not used for popups
  UINT nFlags = 0;       // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED ...
  std::vector<MenuTemplateItem> children;
};

std::vector<BYTE> BuildMenuTemplate(const std::vector<MenuTemplateItem>& items);

// Menu objects from a template of exactly nBytes bytes, never reading past
// them (LoadMenuIndirectW, which has no size, trusts its template); null with
// ERROR_INVALID_DATA for a malformed or truncated one, an empty one included,
// and with ERROR_INVALID_FLAGS for one with an item the menu objects cannot
// hold (MF_BITMAP, MF_OWNERDRAW); nothing it built stays behind.
HMENU LoadMenuTemplate(const void* pTemplate, size_t nBytes);

}  // namespace kiv::platform::menu
