#pragma once
// HRESULT and Win32 error codes, with the thread's last-error value.

#include "platform/base/Types.h"

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define HRESULT_CODE(hr) ((hr)&0xFFFF)
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1FFF)
#define HRESULT_SEVERITY(hr) (((hr) >> 31) & 0x1)
#define MAKE_HRESULT(sev, fac, code)                                                             \
  static_cast<HRESULT>((static_cast<uint32_t>(sev) << 31) | (static_cast<uint32_t>(fac) << 16) | \
                       static_cast<uint32_t>(code))

#define SEVERITY_SUCCESS 0
#define SEVERITY_ERROR 1
#define FACILITY_NULL 0
#define FACILITY_ITF 4
#define FACILITY_WIN32 7

constexpr HRESULT HResultOf(uint32_t v) { return static_cast<HRESULT>(v); }

#define S_OK HResultOf(0x00000000u)
#define S_FALSE HResultOf(0x00000001u)
#define E_NOTIMPL HResultOf(0x80004001u)
#define E_NOINTERFACE HResultOf(0x80004002u)
#define E_POINTER HResultOf(0x80004003u)
#define E_ABORT HResultOf(0x80004004u)
#define E_FAIL HResultOf(0x80004005u)
#define E_UNEXPECTED HResultOf(0x8000FFFFu)
#define E_ACCESSDENIED HResultOf(0x80070005u)
#define E_HANDLE HResultOf(0x80070006u)
#define E_OUTOFMEMORY HResultOf(0x8007000Eu)
#define E_INVALIDARG HResultOf(0x80070057u)
#define CO_E_NOTINITIALIZED HResultOf(0x800401F0u)
#define DRAGDROP_E_NOTREGISTERED HResultOf(0x80040100u)
#define DRAGDROP_E_ALREADYREGISTERED HResultOf(0x80040101u)
#define DRAGDROP_E_INVALIDHWND HResultOf(0x80040102u)
#define DRAGDROP_S_DROP HResultOf(0x00040100u)
#define DRAGDROP_S_CANCEL HResultOf(0x00040101u)

#define ERROR_SUCCESS 0u
#define NO_ERROR 0u
#define ERROR_INVALID_FUNCTION 1u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_TOO_MANY_OPEN_FILES 4u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_INVALID_DATA 13u
#define ERROR_OUTOFMEMORY 14u
#define ERROR_NO_MORE_FILES 18u
#define ERROR_WRITE_FAULT 29u
#define ERROR_READ_FAULT 30u
#define ERROR_SHARING_VIOLATION 32u
#define ERROR_LOCK_VIOLATION 33u
#define ERROR_HANDLE_EOF 38u
#define ERROR_NOT_SUPPORTED 50u
#define ERROR_FILE_EXISTS 80u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_BROKEN_PIPE 109u
#define ERROR_DISK_FULL 112u
#define ERROR_CALL_NOT_IMPLEMENTED 120u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_INVALID_NAME 123u
#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_NEGATIVE_SEEK 131u
#define ERROR_DIR_NOT_EMPTY 145u
#define ERROR_BAD_PATHNAME 161u
#define ERROR_ALREADY_EXISTS 183u
#define ERROR_FILENAME_EXCED_RANGE 206u
#define ERROR_FILE_TOO_LARGE 223u
#define ERROR_MORE_DATA 234u
#define WAIT_TIMEOUT 258u
#define ERROR_NO_UNICODE_TRANSLATION 1113u
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812u
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813u
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814u
#define ERROR_INVALID_WINDOW_HANDLE 1400u
#define ERROR_INVALID_MENU_HANDLE 1401u
#define ERROR_CANNOT_FIND_WND_CLASS 1407u
#define ERROR_CLASS_ALREADY_EXISTS 1410u
#define ERROR_CLASS_DOES_NOT_EXIST 1411u
#define ERROR_CLASS_HAS_WINDOWS 1412u
#define ERROR_CONTROL_ID_NOT_FOUND 1421u
#define ERROR_CHILD_WINDOW_MENU 1436u
#define ERROR_MENU_ITEM_NOT_FOUND 1456u
#define ERROR_INVALID_INDEX 1413u
#define ERROR_WINDOW_OF_OTHER_THREAD 1408u
#define ERROR_TLW_WITH_WSCHILD 1406u
#define ERROR_NOT_ENOUGH_QUOTA 1816u
#define ERROR_TIMEOUT 1460u
#define ERROR_INVALID_FLAGS 1004u

inline constexpr HRESULT HRESULT_FROM_WIN32(uint32_t x) {
  return static_cast<HRESULT>(x) <= 0 ? static_cast<HRESULT>(x)
                                      : static_cast<HRESULT>((x & 0x0000FFFFu) | (FACILITY_WIN32 << 16) | 0x80000000u);
}

DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

namespace kiv::platform {
// The Win32 code for an errno value (2, 3, 5, 6, 8, 183 ... as the platform
// reports them); unknown values map to ERROR_INVALID_FUNCTION.
DWORD Win32ErrorFromErrno(int err);
// SetLastError(Win32ErrorFromErrno(errno)), for the layer's own failure paths.
void SetLastErrorFromErrno();
}  // namespace kiv::platform
