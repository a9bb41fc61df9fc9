// CKivUIPanelResourceManager: the default fonts and colours of the root
// manager, around its default images.
#include "diagnostics/KivMethod.h"
#include "panel/resource/KivUIPanelResourceManager.h"
#include "panel/resource/KivUIPanelResourceManagerMethod.h"
#include "platform/Gdi.h"
#include "platform/Text.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelResourceManager");

namespace Kiv::UX::UI::Panel {

namespace {

constexpr DWORD kOpaqueBlack = 0xFF000000u;  // bytes blue, green, red, alpha
constexpr DWORD kTransparent = 0x00000000u;

}  // namespace

void CKivUIPanelResourceManager::CreateDefaultResources() {
  CreateDefaultFonts();
  SetColor("text.color.default", &kOpaqueBlack);
  CreateDefaultImages();
  SetColor("button.background.color.default", &kTransparent);
  SetColor("button.text.color.default", &kTransparent);
}

void CKivUIPanelResourceManager::CreateDefaultFonts() {
  KIV_FUNCTION(CKivUIPanelResourceManager, CKivUIPanelResourceManager);
  LOGFONTW lf = {};
  lf.lfHeight = 12;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  const HFONT hFont = CreateFontIndirectW(&lf);
  if (!hFont) {
    // A null font stored here would shadow nothing and draw nothing.
    KIV_WARNING(u"CreateFontIndirectW() failed.[%u]", GetLastError());
  } else if (FAILED(SetFont("text.font.default", hFont, true))) {
    DeleteObject(hFont);
  }
  SetFont("menu.item.font.default", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false);
}

}  // namespace Kiv::UX::UI::Panel
