// Menu item texts and their sizes.
#include "controls/menubar/KivUIMenuText.h"

#include <vector>

#include "diagnostics/KivMethod.h"
#include "panel/IKivUIPanelResourceManager.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Text.h"

// Copies a menu item's caption out of an HMENU and measures captions in a memory device context
// that keeps the menu font selected from construction to destruction.
KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIMenuBar");

namespace Kiv::UX::UI::Panel {

CStringW GetMenuItemText(HMENU hMenu, int nPosition, int nMaxLength) {
  // The extra unit holds the terminator, and the zero fill makes a failed GetMenuStringW yield an
  // empty string.
  std::vector<WCHAR> buffer(static_cast<size_t>(nMaxLength) + 1, 0);
  ::GetMenuStringW(hMenu, static_cast<UINT>(nPosition), buffer.data(), nMaxLength + 1, MF_BYPOSITION);
  return CStringW(buffer.data());
}

CKivUIMenuTextMeasure::CKivUIMenuTextMeasure(IKivUIPanelSystemObject* pSystemObject) {
  KIV_FUNCTION(CKivUIMenuBar, SetMenu);
  m_hDC = ::CreateCompatibleDC(nullptr);
  std::shared_ptr<IKivUIPanelResourceManager> pResourceManager;
  HFONT hFont = nullptr;
  if (pSystemObject && SUCCEEDED(pSystemObject->GetResourceManager(&pResourceManager)) && pResourceManager &&
      SUCCEEDED(pResourceManager->GetFont("menu.item.font.default", &hFont)) && hFont && m_hDC)
    m_hOldFont = ::SelectObject(m_hDC, hFont);
  else
    KIV_WARNING(u"The menu items' font is missing: texts are measured with the default font.");
}

CKivUIMenuTextMeasure::~CKivUIMenuTextMeasure() {
  if (!m_hDC) return;
  // The old font goes back first, so that the menu font is no longer selected when the context is
  // deleted.
  if (m_hOldFont) ::SelectObject(m_hDC, m_hOldFont);
  ::DeleteDC(m_hDC);
}

SIZE CKivUIMenuTextMeasure::Measure(const WCHAR* pcText) const {
  RECT rc = {0, 0, 0, 0};
  // DT_CALCRECT computes the rectangle and draws nothing; without a context the size stays 0 by 0.
  if (m_hDC) ::DrawTextW(m_hDC, pcText, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace Kiv::UX::UI::Panel
