#pragma once
// Class lookup for window creation. Internal to platform/win.

#include <string_view>

#include "platform/win/WindowObject.h"

namespace kiv::platform::win {

// The class named by a name or an atom (MAKEINTATOM); the native controls'
// classes are registered on first use. Null with ERROR_CANNOT_FIND_WND_CLASS.
std::shared_ptr<WindowClass> FindClass(LPCWSTR pszClass);
void ClearClasses();

// Implemented by the controls module: registers the class of a native control
// ("tooltips_class32" ...) when the name is one; false otherwise.
bool RegisterSystemClass(std::u16string_view sName);

bool EqualNoCase(std::u16string_view a, std::u16string_view b);
std::u16string_view View(LPCWSTR psz);

}  // namespace kiv::platform::win
