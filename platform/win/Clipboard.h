#pragma once
// The clipboard, as text: one process-wide clipboard that a thread opens,
// empties, fills and reads, over the machine's own (the backend's). Only
// CF_UNICODETEXT is kept; the data of SetClipboardData is a GlobalAlloc
// block that the clipboard owns from then on, and the handle that
// GetClipboardData returns stays the clipboard's, valid until it is emptied
// or its text changes.

#include "platform/base/Types.h"

#define CF_TEXT 1u
#define CF_UNICODETEXT 13u

#define ERROR_CLIPBOARD_NOT_OPEN 1418u

// FALSE with ERROR_ACCESS_DENIED while another thread has it open, with
// ERROR_INVALID_WINDOW_HANDLE for a dead window (NULL: no window).
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
// The clipboard holds nothing. The machine's clipboard is set once: to the
// text that SetClipboardData puts in next, or, when none follows before
// CloseClipboard, to nothing as the clipboard closes.
BOOL EmptyClipboard();
// hMem's text, up to its first NUL, becomes the clipboard's. NULL with
// ERROR_NOT_SUPPORTED for another format or a NULL block (no delayed
// rendering), ERROR_INVALID_HANDLE for a dead block, ERROR_ACCESS_DENIED
// when the machine's clipboard refuses it.
// On failure the block stays the caller's.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// NULL when the clipboard holds no text (or not in that format).
HANDLE GetClipboardData(UINT uFormat);
// Needs no open clipboard; asks the machine's clipboard whether it holds
// text without taking the text.
BOOL IsClipboardFormatAvailable(UINT format);
