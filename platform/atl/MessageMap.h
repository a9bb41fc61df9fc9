#pragma once
// The message map: ProcessWindowMessage and the macros that build it. A
// class with a map implements CMessageMap, so the map overrides its entry.

#include "platform/win/Messages.h"

namespace ATL {

class CMessageMap {
 public:
  virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                    DWORD dwMsgMapID) = 0;

 protected:
  ~CMessageMap() = default;
};

}  // namespace ATL

#define BEGIN_MSG_MAP(theClass)                                                                   \
 public:                                                                                          \
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                            DWORD dwMsgMapID = 0) override {                                      \
    BOOL bHandled = TRUE;                                                                         \
    (void)hWnd;                                                                                   \
    (void)uMsg;                                                                                   \
    (void)wParam;                                                                                 \
    (void)lParam;                                                                                 \
    (void)lResult;                                                                                \
    (void)bHandled;                                                                               \
    switch (dwMsgMapID) {                                                                         \
      case 0:

#define ALT_MSG_MAP(msgMapID) \
  break;                      \
  case msgMapID:

#define MESSAGE_HANDLER(msg, func)                  \
  if (uMsg == static_cast<UINT>(msg)) {             \
    bHandled = TRUE;                                \
    lResult = func(uMsg, wParam, lParam, bHandled); \
    if (bHandled) return TRUE;                      \
  }

#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                             \
  if (uMsg >= static_cast<UINT>(msgFirst) && uMsg <= static_cast<UINT>(msgLast)) { \
    bHandled = TRUE;                                                               \
    lResult = func(uMsg, wParam, lParam, bHandled);                                \
    if (bHandled) return TRUE;                                                     \
  }

#define COMMAND_HANDLER(id, code, func)                                                                             \
  if (uMsg == WM_COMMAND && static_cast<WORD>(id) == LOWORD(wParam) && static_cast<WORD>(code) == HIWORD(wParam)) { \
    bHandled = TRUE;                                                                                                \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled);                       \
    if (bHandled) return TRUE;                                                                                      \
  }

#define COMMAND_ID_HANDLER(id, func)                                                          \
  if (uMsg == WM_COMMAND && static_cast<WORD>(id) == LOWORD(wParam)) {                        \
    bHandled = TRUE;                                                                          \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
    if (bHandled) return TRUE;                                                                \
  }

#define COMMAND_CODE_HANDLER(code, func)                                                      \
  if (uMsg == WM_COMMAND && static_cast<WORD>(code) == HIWORD(wParam)) {                      \
    bHandled = TRUE;                                                                          \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
    if (bHandled) return TRUE;                                                                \
  }

#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)                                          \
  if (uMsg == WM_COMMAND && LOWORD(wParam) >= static_cast<WORD>(idFirst) &&                   \
      LOWORD(wParam) <= static_cast<WORD>(idLast)) {                                          \
    bHandled = TRUE;                                                                          \
    lResult = func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled); \
    if (bHandled) return TRUE;                                                                \
  }

#define CHAIN_MSG_MAP(theChainClass)                                                           \
  {                                                                                            \
    if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE; \
  }

#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                                     \
  {                                                                                              \
    if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE; \
  }

#define END_MSG_MAP() \
  break;              \
  default: break;     \
    }                 \
    return FALSE;     \
    }
