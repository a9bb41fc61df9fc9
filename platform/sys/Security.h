#pragma once
// The security-attributes record that kernel-object constructors take. The
// layer has no access control: descriptors are ignored and handles are never
// inherited by child processes.

#include "platform/base/Types.h"

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using PSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
