#pragma once
// Dialog templates as C++ tables in dialog units, and their registration as
// RT_DIALOG resources of a module. A resource entry holds the address of the
// template, checked by a signature before it is used.

#include <cstddef>

#include "platform/base/Types.h"

namespace kiv::platform::dlg {

struct DialogItemTemplate {
  LPCWSTR pszClass;  // "Button", "Edit", "Static" ... or any registered class
  LPCWSTR pszText;
  WORD nId;
  short x, y, cx, cy;  // dialog units
  DWORD dwStyle;       // WS_CHILD, and WS_VISIBLE unless bHidden, are added
  DWORD dwExStyle = 0;
  bool bHidden = false;
};

struct DialogTemplate {
  DWORD dwStyle;
  DWORD dwExStyle;
  short x, y, cx, cy;  // dialog units; cx and cy give the client area
  LPCWSTR pszCaption;
  LPCWSTR pszFace;  // the font (DS_SETFONT is implied)
  WORD nPointSize;
  WORD nMenuId;  // a menu resource of the same module, 0 for none
  const DialogItemTemplate* pItems;
  size_t nItems;
  DWORD dwSignature = kSignature;

  static constexpr DWORD kSignature = 0x4B444C47;  // marks the bytes of an RT_DIALOG entry as a template
};

// Registers the template as RT_DIALOG resource nId of the module (text name,
// "main" for the program). The template must have static storage.
bool RegisterDialogTemplate(LPCWSTR pszModule, WORD nId, const DialogTemplate* pTemplate);

// The template of an RT_DIALOG resource, or null (with the error of
// FindResourceW, or ERROR_RESOURCE_DATA_NOT_FOUND for bytes that are no
// template).
const DialogTemplate* FindDialogTemplate(HINSTANCE hInstance, LPCWSTR pszName);

}  // namespace kiv::platform::dlg
