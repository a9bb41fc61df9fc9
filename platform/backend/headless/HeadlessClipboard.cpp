#include <string>

#include "platform/backend/headless/HeadlessBackend.h"

namespace kiv::platform::backend {

// No other program shares this clipboard: what was set is what there is.
bool HeadlessBackend::SetClipboardText(const std::u16string& sText) {
  m_sClipboard = sText;
  m_nClipboardSets.fetch_add(1, std::memory_order_relaxed);
  return true;
}

bool HeadlessBackend::GetClipboardText(std::u16string* psText) {
  if (m_sClipboard.empty()) return false;
  if (psText) *psText = m_sClipboard;
  return true;
}

}  // namespace kiv::platform::backend
