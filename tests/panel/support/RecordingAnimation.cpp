/*
 * Stands in for a panel animation, logging Setup and Update calls with their values and failing on
 * request. Describe turns that log into short lines for comparison.
 */
#include "tests/panel/support/RecordingAnimation.h"

#include <cstdio>

namespace kiv::test {

HRESULT CRecordingAnimation::Setup(std::shared_ptr<IKivUIPanel> pTargetPanel) {
  m_Log->push_back({m_sName, "Setup", 0, pTargetPanel.get()});
  return pTargetPanel ? S_OK : E_POINTER;
}

HRESULT CRecordingAnimation::Update(double dPercent) {
  m_Log->push_back({m_sName, "Update", dPercent, nullptr});
  if (m_OnUpdate) m_OnUpdate(dPercent);
  // With m_nUpdatesBeforeFailure at 2, two updates succeed and the third fails; failures are not
  // counted, but they are logged.
  if (FAILED(m_hrUpdate) && m_nUpdates >= m_nUpdatesBeforeFailure) return m_hrUpdate;
  ++m_nUpdates;
  return S_OK;
}

HRESULT CRecordingAnimation::Clone(std::shared_ptr<IKivUIPanelAnimation>* ppAnimation) {
  *ppAnimation = std::make_shared<CRecordingAnimation>(*this);
  return S_OK;
}

std::vector<std::string> Describe(const std::vector<SAnimationCall>& calls) {
  std::vector<std::string> lines;
  for (const auto& call : calls) {
    if (call.sCall == "Setup") {
      lines.push_back(call.sName + ":Setup");
    } else {
      char buffer[64];
      // A value of 0.5 for "a" reads "a:Update:0.5"; text beyond 63 characters is cut off.
      std::snprintf(buffer, sizeof buffer, "%s:Update:%g", call.sName.c_str(), call.dValue);
      lines.push_back(buffer);
    }
  }
  return lines;
}

}  // namespace kiv::test
