// CKivUIPanelLoadHelper: UTF-8 text and "@" references to named strings.
#include <climits>
#include <cstring>

#include "panel/IKivUIPanelResourceManager.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"
#include "platform/Str.h"

namespace Kiv::UX::UI::Panel {

namespace {

// Turns narrow or wide attribute text into a wide string, following a leading "@" to the resource
// manager. Both overloads apply the same escape rule and end in one lookup, which copies the
// manager's text at once, so the result does not depend on how long the manager keeps its own.
CStringW LookUpString(IKivUIPanelResourceManager* pResourceManager, const char* psName) {
  if (!pResourceManager) return CStringW();
  return CStringW(pResourceManager->GetString(psName));
}

}  // namespace

CStringW CKivUIPanelLoadHelper::ResolveResourceText(const char* psText, IKivUIPanelResourceManager* pResourceManager) {
  if (!psText) return CStringW();
  if (psText[0] != '@') return ConvertUtf8TextToString(psText);
  // "@@x" escapes a literal "@x"; "@@" alone names the string "@".
  if (psText[1] == '@' && psText[2] != '\0') return ConvertUtf8TextToString(psText + 1);
  return LookUpString(pResourceManager, psText + 1);
}

CStringW CKivUIPanelLoadHelper::ResolveResourceText(const CStringW& sText,
                                                    IKivUIPanelResourceManager* pResourceManager) {
  if (sText.IsEmpty() || sText[0] != u'@') return sText;
  if (sText.GetLength() >= 3 && sText[1] == u'@') return sText.Mid(1);
  // Names are narrow text in the thread's ANSI code page, which is UTF-8 here.
  return LookUpString(pResourceManager, CStringA(sText.Mid(1)));
}

CStringW CKivUIPanelLoadHelper::ConvertUtf8TextToString(const char* psText) {
  if (!psText) return CStringW();
  const size_t nBytes = std::strlen(psText);
  // MultiByteToWideChar() takes an int length and fails on 0, so both cases are settled first.
  if (nBytes == 0 || nBytes > static_cast<size_t>(INT_MAX)) return CStringW();
  const int cbText = static_cast<int>(nBytes);
  // The first call only measures. With an explicit byte count the terminator is not included, so
  // nLength is exactly the number of characters the second call writes.
  const int nLength = MultiByteToWideChar(CP_UTF8, 0, psText, cbText, nullptr, 0);
  if (nLength <= 0) return CStringW();
  CStringW sText;
  MultiByteToWideChar(CP_UTF8, 0, psText, cbText, sText.GetBufferSetLength(nLength), nLength);
  sText.ReleaseBuffer(nLength);
  return sText;
}

}  // namespace Kiv::UX::UI::Panel
