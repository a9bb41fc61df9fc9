// CKivUIInput: construction, the settings, and text access, which goes to
// the edit box while an edit lasts.
#include "controls/input/KivUIInput.h"

#include <utility>

#include "diagnostics/KivMethod.h"
#include "platform/Win.h"
#include "platform/controls/ControlDefs.h"

// Holds the input's settings and routes its text to one of two places. While an edit lasts,
// SetText and GetText work on the native edit box; otherwise they go to the inner panel. The image
// and help text setters only store values and ask for a repaint, and the drawing code picks them
// up in the next DrawPanel. Initialize has to follow construction, since it makes the object that
// subclasses the edit box.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIInput");

namespace Kiv::UX::UI::Panel {

// Windows returns the same id for the same string in every caller, so sender and receiver need to
// agree only on this text.
const UINT g_umsgCommandReflection = RegisterWindowMessageW(u"kiv.ux.message.command.reflection");

namespace {

constexpr UINT kEditControlId = 0x1000;

}  // namespace

CKivUIInput::CKivUIInput(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId)
    : CKivUIPanelT(std::move(pSystemObject), nPanelId) {}

// No edit box may outlive the object that subclasses it.
CKivUIInput::~CKivUIInput() { DestroyEditWindow(); }

// Makes the subclassing object with a plain pointer back to this input; the destructor therefore
// takes the edit box down first.
HRESULT CKivUIInput::Initialize() {
  KIV_METHOD(CKivUIInput, Initialize);
  try {
    m_pInputEditBox = std::make_shared<CInputEditBox>(this);
    KIV_ASSERT(m_pInputEditBox, E_FAIL, u"new CInputEditBox() failed.");
    KIV_ASSERT_HR(SetInputable(true), u"SetInputable() failed.[0x%08X]");
    const DWORD nWhite = 0xFFFFFFFFu;
    KIV_ASSERT_HR(SetBackgroundColor(&nWhite), u"SetBackgroundColor() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// CreateWindowExW wants a size, not edges: a rectangle of 10, 5, 110, 25 becomes position 10, 5
// with width 100 and height 20. For a child window the menu argument carries the control id, hence
// the cast.
HWND CKivUIInput::CreateEditWindow(HWND hParent, const RECT& rc, DWORD dwStyle) {
  return ::CreateWindowExW(0, u"EDIT", u"", dwStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hParent,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditControlId)),
                           _AtlBaseModule.GetModuleInstance(), nullptr);
}

// ---- text ---------------------------------------------------------------------

HRESULT CKivUIInput::SetText(const WCHAR* pcText) {
  KIV_METHOD(CKivUIInput, SetText);
  try {
    // During an edit the new text goes to the edit box alone and the inner panel's text stays as
    // it is.
    if (m_bEditing && m_hEditWnd) {
      KIV_ASSERT_POINTER(pcText);
      ::SetWindowTextW(m_hEditWnd, pcText);
      return hr = S_OK;
    }
    hr = m_pInner->SetText(pcText);
  }
  KIV_CATCH(hr)
  return hr;
}

// The edit box's text is read at its own length, whatever that is; the
// caller copies it before the next call.
const WCHAR* CKivUIInput::GetText() {
  KIV_METHOD(CKivUIInput, GetText);
  try {
    if (!(m_bEditing && m_hEditWnd)) return m_pInner->GetText();
    const int nLength = ::GetWindowTextLengthW(m_hEditWnd);
    CStringW sText;
    if (nLength > 0) {
      // One more than the length leaves room for the terminator: for "abc" the buffer takes 4
      // characters and GetWindowTextW returns 3.
      WCHAR* pBuffer = sText.GetBufferSetLength(nLength + 1);
      const int nRead = ::GetWindowTextW(m_hEditWnd, pBuffer, nLength + 1);
      // Cuts the string to what was really copied, since the length asked for beforehand may be
      // larger; a failed read gives an empty string.
      sText.ReleaseBuffer(nRead > 0 ? nRead : 0);
    }
    // Kept in a member because the returned pointer must outlive the local string.
    m_sEditText = sText;
    hr = S_OK;
    return m_sEditText;
  }
  KIV_CATCH(hr)
  return nullptr;
}

const WCHAR* CKivUIInput::GetToolTipText() {
  if (m_bPassword) return u"";
  return GetText();
}

// ---- settings -------------------------------------------------------------------

HRESULT CKivUIInput::SetTextFormat(UINT nTextFormat) {
  KIV_METHOD(CKivUIInput, SetTextFormat);
  m_nTextFormat = nTextFormat;
  return hr = S_OK;
}

HRESULT CKivUIInput::GetTextFormat(UINT* pnTextFormat) {
  KIV_METHOD(CKivUIInput, GetTextFormat);
  try {
    KIV_ASSERT_POINTER(pnTextFormat);
    *pnTextFormat = m_nTextFormat;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::SetPassword(BOOL bPassword) {
  KIV_METHOD(CKivUIInput, SetPassword);
  // Any nonzero BOOL counts as true, so 2 is stored the same as TRUE.
  m_bPassword = bPassword != FALSE;
  (void)Invalidate();
  return hr = S_OK;
}

HRESULT CKivUIInput::IsPassword(bool* pbPassword) {
  KIV_METHOD(CKivUIInput, IsPassword);
  try {
    KIV_ASSERT_POINTER(pbPassword);
    *pbPassword = m_bPassword;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::SetWantReturn(BOOL bWantReturn) {
  KIV_METHOD(CKivUIInput, SetWantReturn);
  m_bWantReturn = bWantReturn != FALSE;
  (void)Invalidate();
  return hr = S_OK;
}

HRESULT CKivUIInput::IsWantReturn(bool* pbWantReturn) {
  KIV_METHOD(CKivUIInput, IsWantReturn);
  try {
    KIV_ASSERT_POINTER(pbWantReturn);
    *pbWantReturn = m_bWantReturn;
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

HRESULT CKivUIInput::SetHelpText(const WCHAR* pcText) {
  KIV_METHOD(CKivUIInput, SetHelpText);
  try {
    KIV_ASSERT_POINTER(pcText);
    m_sHelpText = pcText;
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

// A null name is stored as empty, and UpdateImage treats an empty name as "keep the image now
// shown". The new names take effect at the next drawing.
HRESULT CKivUIInput::SetImage(const char* psNormal, const char* psHot, const char* psFocus, const char* psDisable) {
  KIV_METHOD(CKivUIInput, SetImage);
  try {
    m_sNormalImageName = psNormal ? psNormal : "";
    m_sHotImageName = psHot ? psHot : "";
    m_sFocusImageName = psFocus ? psFocus : "";
    m_sDisableImageName = psDisable ? psDisable : "";
    KIV_WARNING_HR(Invalidate(), u"Invalidate() failed.[0x%08X]");
    hr = S_OK;
  }
  KIV_CATCH(hr)
  return hr;
}

}  // namespace Kiv::UX::UI::Panel
