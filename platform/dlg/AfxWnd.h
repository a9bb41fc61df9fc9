/*
 * Wraps window and menu handles in MFC-style classes and supplies the macros that build a message
 * map. A map is one ProcessMessageMap override: each entry is an if statement that tests the
 * message, calls a member, sets lResult and returns TRUE. A message that no entry takes passes to
 * the base class's map, down to CWnd's, which returns FALSE. A handler can ask for default
 * processing through Default, which replays m_pCurrentMsg into the virtual DefaultMessage.
 * Wrappers returned by GetDlgItem and GetSubMenu belong to the object that was asked and must not
 * be deleted by the caller.
 */
#pragma once
// The thin MFC-style window classes the test application is written
// against: CWnd over a window handle (controls reached by id without data
// exchange), the message-map macros, and the control and menu wrappers.

#include <map>
#include <memory>

#include "platform/Str.h"
#include "platform/Win.h"
#include "platform/controls/CommCtrl.h"
#include "platform/controls/ControlDefs.h"
#include "platform/menu/MenuApi.h"

#define afx_msg

class CMenu;

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // Destroying the wrapper leaves the window itself alone; only DestroyWindow ends it.
  virtual ~CWnd() = default;

  HWND m_hWnd = nullptr;

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }
  BOOL Attach(HWND hWnd);
  HWND Detach();

  // The control with that id, as a CWnd that this window keeps for it; null
  // when there is none.
  CWnd* GetDlgItem(int nID);
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
  void SetWindowText(LPCWSTR psz) { ::SetWindowTextW(m_hWnd, psz); }
  void GetWindowText(CString& s) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  void GetClientRect(LPRECT prc) const { ::GetClientRect(m_hWnd, prc); }
  void GetWindowRect(LPRECT prc) const { ::GetWindowRect(m_hWnd, prc); }
  void MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE) { ::MoveWindow(m_hWnd, x, y, cx, cy, bRepaint); }
  void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
  }
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
  }
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  CWnd* SetFocus();
  BOOL DestroyWindow();
  // NULL: the window manager owns the system menu.
  CMenu* GetSystemMenu(BOOL bRevert);

  // The message map; a class's END_MESSAGE_MAP chains to its base's.
  virtual BOOL ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

  // The default processing of the message being handled.
  LRESULT Default();

  // Handlers whose default is the default processing.
  afx_msg void OnPaint() { Default(); }
  // The arguments go unused because Default replays the recorded message: an override that passes
  // altered values to this one still gets the default processing of the original values.
  afx_msg void OnSysCommand(UINT /*nID*/, LPARAM /*lParam*/) { Default(); }
  afx_msg void OnTimer(UINT_PTR /*nIDEvent*/) { Default(); }
  afx_msg void OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
  afx_msg void OnDestroy() { Default(); }
  afx_msg void OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { Default(); }
  // Unlike the handlers above, this one hands back the default's result, which its map entry
  // stores in lResult.
  afx_msg HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

 protected:
  // Virtual so that a derived class can replace the default processing; CDialog overrides it for
  // dialogs.
  virtual LRESULT DefaultMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // The message that Default replays. It has to point at the message being handled while a handler
  // runs; when it is null, Default does nothing and returns 0.
  const MSG* m_pCurrentMsg = nullptr;

 private:
  // Keyed by control handle. The unique_ptr keeps each CWnd at a fixed address while the map
  // grows, so pointers from GetDlgItem hold until this object is destroyed.
  std::map<HWND, std::unique_ptr<CWnd>> m_items;
};

class CEdit : public CWnd {
 public:
  void SetSel(int nStart, int nEnd) { SendMessage(EM_SETSEL, static_cast<WPARAM>(nStart), nEnd); }
  void SetReadOnly(BOOL b = TRUE) { SendMessage(EM_SETREADONLY, b); }
  void SetPasswordChar(WCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
  void LimitText(int n = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(n)); }
};

class CButton : public CWnd {
 public:
  // Calls the global function because the SendMessage member is not const.
  int GetCheck() const { return static_cast<int>(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
  void SetCheck(int n) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(n)); }
};

class CStatic : public CWnd {};

class CMenu {
 public:
  HMENU m_hMenu = nullptr;
  CMenu() = default;
  // A copy would hold the same handle, and both destructors would then destroy the one menu.
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
  ~CMenu();
  BOOL LoadMenu(UINT nID);
  BOOL Attach(HMENU h);
  HMENU Detach();
  BOOL DestroyMenu();
  HMENU GetSafeHmenu() const { return m_hMenu; }
  // The popup at nPos, as a CMenu this menu keeps; null when it is no popup.
  CMenu* GetSubMenu(int nPos);
  UINT EnableMenuItem(UINT nID, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nID, nEnable); }
  // nID is pointer-sized because with MF_POPUP it carries a submenu handle instead of a command
  // id.
  BOOL AppendMenu(UINT nFlags, UINT_PTR nID = 0, LPCWSTR psz = nullptr) {
    return ::AppendMenuW(m_hMenu, nFlags, nID, psz);
  }
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT prc = nullptr) {
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, prc);
  }

 private:
  // Wrappers for the popups of this menu. DestroyMenu clears the map, so pointers from GetSubMenu
  // end there, or with this object.
  std::map<HMENU, std::unique_ptr<CMenu>> m_subMenus;
  bool m_bTemporary = false;  // a submenu handed out by GetSubMenu: never destroyed by its CMenu
};

// ---- message maps ---------------------------------------------------------
#define DECLARE_MESSAGE_MAP() \
 public:                      \
  BOOL ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

// Opens the function body that END_MESSAGE_MAP closes, so the two must be used as a pair. The
// alias lets the closing macro name the base class without being told it again, and the void casts
// keep a map whose entries ignore the parameters free of warnings. Entries run in the order
// written, and the first match wins.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
  BOOL theClass::ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& lResult) { \
    using TheBaseClass_ = baseClass;                                                               \
    (void)wParam;                                                                                  \
    (void)lParam;

// The qualified name makes this a non-virtual call, so the base's own map runs instead of this
// override calling itself without end.
#define END_MESSAGE_MAP()                                                    \
  return TheBaseClass_::ProcessMessageMap(message, wParam, lParam, lResult); \
  }

// The low word of wParam is the id and the high word the notification code, which has to be 0. For
// id 1001 (0x3E9), wParam 0x000003E9 matches, while 0x010003E9, a notification with code 0x0100,
// goes on to the next entry.
#define ON_COMMAND(id, memberFxn)                                                                \
  if (message == WM_COMMAND && LOWORD(wParam) == static_cast<WORD>(id) && HIWORD(wParam) == 0) { \
    memberFxn();                                                                                 \
    lResult = 0;                                                                                 \
    return TRUE;                                                                                 \
  }
// BN_CLICKED is 0, the very code ON_COMMAND tests for, so a button and a menu item with the same
// id reach the same member.
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)
// The member gets both parameters raw, and its return value becomes the result of the message.
#define ON_MESSAGE(msg, memberFxn)         \
  if (message == static_cast<UINT>(msg)) { \
    lResult = memberFxn(wParam, lParam);   \
    return TRUE;                           \
  }
// A registered message number is known only at run time; that works here because an entry expands
// to an if and not to a case label.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) ON_MESSAGE(nMessageVariable, memberFxn)
// lParam is read as an NMHDR only after the message test has passed, so that test must stay first.
// Notification codes are often negative, hence the cast: -2 compares as 0xFFFFFFFE. lResult is
// cleared before the call so that the member can overwrite it through the pointer.
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                             \
  if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(wNotifyCode) && \
      reinterpret_cast<NMHDR*>(lParam)->idFrom == static_cast<UINT_PTR>(id)) {                            \
    lResult = 0;                                                                                          \
    memberFxn(reinterpret_cast<NMHDR*>(lParam), &lResult);                                                \
    return TRUE;                                                                                          \
  }
#define ON_WM_PAINT()        \
  if (message == WM_PAINT) { \
    OnPaint();               \
    lResult = 0;             \
    return TRUE;             \
  }
// wParam is passed on whole. The system uses its low four bits, so a handler masks with 0xFFF0
// before comparing with an SC_ value.
#define ON_WM_SYSCOMMAND()                           \
  if (message == WM_SYSCOMMAND) {                    \
    OnSysCommand(static_cast<UINT>(wParam), lParam); \
    lResult = 0;                                     \
    return TRUE;                                     \
  }
#define ON_WM_QUERYDRAGICON()                               \
  if (message == WM_QUERYDRAGICON) {                        \
    lResult = reinterpret_cast<LRESULT>(OnQueryDragIcon()); \
    return TRUE;                                            \
  }
#define ON_WM_TIMER()                       \
  if (message == WM_TIMER) {                \
    OnTimer(static_cast<UINT_PTR>(wParam)); \
    lResult = 0;                            \
    return TRUE;                            \
  }
// lParam is split into the repeat count and the flags: 0x001E0001 gives a count of 1 and flags
// 0x001E.
#define ON_WM_KEYDOWN()                                                                      \
  if (message == WM_KEYDOWN) {                                                               \
    OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), static_cast<UINT>(HIWORD(lParam))); \
    lResult = 0;                                                                             \
    return TRUE;                                                                             \
  }
#define ON_WM_DESTROY()        \
  if (message == WM_DESTROY) { \
    OnDestroy();               \
    lResult = 0;               \
    return TRUE;               \
  }
// The low word is the width and the high word the height, so 0x01E00280 arrives as 640 by 480. The
// casts to short keep the sign.
#define ON_WM_SIZE()                                                                                           \
  if (message == WM_SIZE) {                                                                                    \
    OnSize(static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); \
    lResult = 0;                                                                                               \
    return TRUE;                                                                                               \
  }
