#pragma once
// File mappings over mmap of a regular file. The mapping keeps its file
// open after the file handle is closed, and a view keeps its mapping after
// the mapping handle is closed, until UnmapViewOfFile. Mappings without a
// file (hFile INVALID_HANDLE_VALUE) and names are not offered.

#include "platform/base/Types.h"
#include "platform/sys/Security.h"
#include "platform/sys/SysErrors.h"

#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u

#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu

// NULL on failure: an empty file with a size of 0 gives ERROR_FILE_INVALID;
// PAGE_READWRITE needs a handle opened for reading and writing
// (ERROR_ACCESS_DENIED); a maximum size beyond the file's end grows the file
// only for PAGE_READWRITE (otherwise ERROR_NOT_ENOUGH_MEMORY).
HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName);

// A count of 0 maps from the offset to the end of the mapping. The offset
// must be a multiple of the allocation granularity (ERROR_MAPPED_ALIGNMENT);
// a range beyond the mapping gives ERROR_ACCESS_DENIED. NULL on failure.
LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap);

// FALSE with ERROR_INVALID_ADDRESS for anything but the start of a view.
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
