#pragma once
// The framework's own HRESULT codes (facility 4, codes from 0xF001).

#include "platform/base/Errors.h"

#define KIV_E_UNEXPECTED_EXCEPTION HResultOf(0x8004F001u)  // a caught exception of no known kind
#define KIV_E_NOT_FOUND HResultOf(0x8004F002u)             // a named item does not exist
#define KIV_E_UNSUPPORTED_ELEMENT HResultOf(0x8004F003u)   // an XML element the creator does not accept
#define KIV_E_INVALID_STATE HResultOf(0x8004F004u)         // the object is not in the state the call needs
#define KIV_E_NO_CHILDREN HResultOf(0x8004F009u)           // a leaf layout item was asked for children
