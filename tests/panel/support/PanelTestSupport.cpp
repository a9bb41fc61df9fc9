/*
 * Builds root system objects, panels and controls for the tests, and turns events and log lines
 * into data a test can compare. Callbacks and controls record first and only then apply the
 * failure or reply a test has set, so forced failures are recorded too.
 */
#include "tests/panel/support/PanelTestSupport.h"

#include <ostream>
#include <regex>

#include "panel/system/KivUIPanelSystemFactory.h"

namespace kiv::test {

std::vector<SErrorRecord> Records(const CLogCapture& capture) {
  // The namespace prefix is optional and dropped:
  // "[1A][42][Foo.cpp(Kiv::UX::UI::Panel::CFoo::Bar)] text" yields "Foo.cpp", "CFoo::Bar" and
  // "text".
  static const std::regex record(R"(^\[[0-9A-F]+\]\[\d+\]\[([^(]*)\((?:Kiv::UX::UI::Panel::)?([^)]*)\)\] (.*)$)");
  std::vector<SErrorRecord> records;
  for (const auto& line : capture.ErrorRecords()) {
    std::smatch m;
    if (std::regex_match(line, m, record))
      records.push_back({m[1], m[2], m[3]});
    else
      records.push_back({"?", "?", line});
  }
  return records;
}

std::ostream& operator<<(std::ostream& os, const SErrorRecord& record) {
  return os << record.sFile << "(" << record.sFunction << ") " << record.sMessage;
}

std::shared_ptr<IKivUIPanelSystemObject> MakeRootSystemObject() {
  std::shared_ptr<IKivUIPanelSystemFactory> pFactory;
  if (FAILED(CreateKivUIPanelSystemFactory(&pFactory))) return nullptr;
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  if (FAILED(pFactory->CreateSystemObject(&pSystemObject))) return nullptr;
  return pSystemObject;
}

// Returns null when the system object cannot create the panel.
PanelPtr MakePanel(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psName, RECT rc) {
  PanelPtr pPanel;
  if (FAILED(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName(psName), "CKivUIPanel", nullptr, &pPanel)))
    return nullptr;
  pPanel->SetRect(&rc);
  return pPanel;
}

HRESULT CRecordingCallback::OnUIEvent(CPanelEvent* pEvent) {
  if (m_Journal) m_Journal->push_back(m_sName + ":" + std::to_string(pEvent->m_nId));
  m_Sources.push_back(pEvent->m_pSource);
  m_Ids.push_back(pEvent->m_nId);
  // Runs before the handled mark is set, so the extra work sees the event as it arrived, unless it
  // changes the event itself.
  if (m_OnEvent) m_OnEvent(pEvent);
  if (pEvent->m_nId == m_nHandleId) pEvent->m_bHandled = true;
  return m_hrResult;
}

std::shared_ptr<CRecordingCallback> AddRecorder(const PanelPtr& pPanel, const Journal& journal,
                                                const std::string& sName) {
  auto pCallback = std::make_shared<CRecordingCallback>(journal, sName);
  pPanel->RegisterEventCallback(pCallback);
  return pCallback;
}

HRESULT CTestControl::InvalidateRect(const RECT* prc) {
  if (prc) m_InvalidRects.push_back(*prc);
  return CKivUIPanelT::InvalidateRect(prc);
}

// A forced failure stops the event here: it is journaled but does not reach the base panel.
HRESULT CTestControl::NotifyEvent(CPanelEvent* pEvent) {
  if (m_Journal && pEvent) m_Journal->push_back(m_sName + ".NotifyEvent:" + std::to_string(pEvent->m_nId));
  if (FAILED(m_hrNotify)) return m_hrNotify;
  return CKivUIPanelT::NotifyEvent(pEvent);
}

// With m_bBackground set, only the two rectangles are filled in; *ppImage stays as the caller left
// it.
HRESULT CTestControl::GetBackgroundImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream>* ppImage, RECT* prcImage,
                                         RECT* prcClient) {
  if (!m_bBackground) return CKivUIPanelT::GetBackgroundImage(ppImage, prcImage, prcClient);
  *prcImage = m_rcImage;
  *prcClient = m_rcClient;
  return S_OK;
}

std::shared_ptr<CTestControl> MakeControl(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                          Journal journal, std::string sName, RECT rc) {
  auto pControl = std::make_shared<CTestControl>(pSystemObject, 0, std::move(journal), std::move(sName));
  pControl->SetRect(&rc);
  // Forgets what the initial SetRect invalidated.
  pControl->m_InvalidRects.clear();
  return pControl;
}

}  // namespace kiv::test
