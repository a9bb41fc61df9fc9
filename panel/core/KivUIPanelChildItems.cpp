/*
 * Asks a panel for its children and ends with one view, whether the list was lent or copied. The
 * constructor marks itself as the current question, calls GetChildItems, then checks which way the
 * answer came.
 */
#include "panel/core/KivUIPanelChildItems.h"

#include <memory>

namespace Kiv::UX::UI::Panel {

class CKivUIPanelChildItems::CAsking {
 public:
  explicit CAsking(CKivUIPanelChildItems* pQuestion) : m_pOuter(s_pAsking) { s_pAsking = pQuestion; }
  ~CAsking() { s_pAsking = m_pOuter; }
  CAsking(const CAsking&) = delete;
  CAsking& operator=(const CAsking&) = delete;

 private:
  CKivUIPanelChildItems* m_pOuter;
};

CKivUIPanelChildItems::CKivUIPanelChildItems(IKivUIPanel* pPanel) {
  {
    const CAsking asking(this);
    m_hr = pPanel->GetChildItems(&m_Copy);
  }
  // Lending leaves m_Copy empty, so entries in it mean the control also wrote some itself.
  if (SUCCEEDED(m_hr) && m_bLent && !m_Copy.empty()) AskForACopy(pPanel);
  if (SUCCEEDED(m_hr) && !m_bLent && !m_Copy.empty())
    m_View =
        CKivUIPanelChildList::CView(std::make_shared<const CKivUIPanelChildList::Items>(m_Copy.begin(), m_Copy.end()));
}

void CKivUIPanelChildItems::AskForACopy(IKivUIPanel* pPanel) {
  m_View = {};
  m_bLent = false;
  m_Copy.clear();
  // Not the question asked now: a panel that receives it copies.
  m_hr = pPanel->GetChildItems(&m_Copy);
}

}  // namespace Kiv::UX::UI::Panel
