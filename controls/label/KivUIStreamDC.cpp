// CKivUIStreamDC: handing the device context back.
#include "controls/label/KivUIStreamDC.h"

#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel);

namespace Kiv::UX::UI::Panel {

CKivUIStreamDC::~CKivUIStreamDC() {
  if (!m_hDC) return;
  KIV_FUNCTION(CKivUIStreamDC, Release);
  KIV_WARNING_HR(m_pStream->ReleaseDC(m_hDC), u"m_pStream->ReleaseDC() failed.[0x%08X]");
}

}  // namespace Kiv::UX::UI::Panel
