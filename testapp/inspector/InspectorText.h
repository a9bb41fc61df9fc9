#pragma once
// The narrow texts of the framework (names, states, class names) as the wide
// texts of the controls and back, through the thread's ANSI code page.

#include "platform/Str.h"

namespace kiv::testapp {

// Null gives the empty text.
inline CStringW ToWide(const char* psText) { return CStringW(psText ? psText : ""); }
inline CStringA ToNarrow(const CStringW& sText) { return CStringA(sText); }

}  // namespace kiv::testapp
