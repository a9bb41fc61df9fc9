// CKivUIPanelLoadHelper: colours as "{r,g,b,a}" fractions, as "r,g,b" bytes
// and as "@name" references to the resource manager.
#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "panel/loadhelper/KivUIPanelLoadHelper.h"
#include "panel/loadhelper/KivUIPanelLoadHelperMethod.h"
#include "platform/Str.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoadHelper");

namespace Kiv::UX::UI::Panel {

using LoadHelper::LowByte;

namespace {

// The text without spaces and braces, split at commas; empty fields are
// skipped, missing ones stay empty.
template <int N>
void SplitChannels(const char* psText, CStringA (&channels)[N]) {
  CStringA sText(psText);
  sText.Remove(' ');
  sText.Remove('{');
  sText.Remove('}');
  int nPos = 0;
  for (int i = 0; i < N; ++i) {
    channels[i] = sText.Tokenize(",", nPos);
    if (nPos < 0) break;
  }
}

// Not clamped: a stored definition may rely on a component above 1 wrapping,
// as the resource form's components do.
BYTE FractionChannel(const CStringA& sField) { return LoadHelper::FractionByte(LoadHelper::ParseDouble(sField)); }

DWORD MakeColor(BYTE byRed, BYTE byGreen, BYTE byBlue, BYTE byAlpha) {
  return static_cast<DWORD>(byBlue) | (static_cast<DWORD>(byGreen) << 8) | (static_cast<DWORD>(byRed) << 16) |
         (static_cast<DWORD>(byAlpha) << 24);
}

}  // namespace

void CKivUIPanelLoadHelper::StringToColor(const char* psText, IKivUIPanelResourceManager* pResourceManager,
                                          DWORD* pColor) {
  KIV_TRACE(CKivUIPanelLoadHelper, StringToColor);
  if (!pColor) {
    KIV_WARNING(u"pColor is null.");
    return;
  }
  *pColor = 0;
  if (!psText) return;
  if (psText[0] == '@') {
    if (!pResourceManager) {
      KIV_WARNING(u"pResourceManager is null.");
      return;
    }
    DWORD color = 0;
    const HRESULT hr = pResourceManager->GetColor(psText + 1, &color);
    if (FAILED(hr)) {
      KIV_WARNING(u"pResourceManager->GetColor() failed.[0x%08X]", hr);
      return;
    }
    *pColor = color;
    return;
  }
  CStringA channels[4];
  SplitChannels(psText, channels);
  *pColor = MakeColor(FractionChannel(channels[0]), FractionChannel(channels[1]), FractionChannel(channels[2]),
                      FractionChannel(channels[3]));
}

DWORD CKivUIPanelLoadHelper::ConvertRgbTextToColor(const char* psText) {
  if (!psText) return 0;
  CStringA channels[3];
  SplitChannels(psText, channels);
  return MakeColor(LowByte(KivAtoi(channels[0])), LowByte(KivAtoi(channels[1])), LowByte(KivAtoi(channels[2])), 255);
}

}  // namespace Kiv::UX::UI::Panel
