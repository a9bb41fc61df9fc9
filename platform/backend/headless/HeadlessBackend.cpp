#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/gdi/Screen.h"

namespace kiv::platform::backend {
namespace {

// A headless top-level window is its surface; there is nothing to show it on.
class HeadlessWindow : public IBackendWindow {
 public:
  void SetBounds(const RECT&, const RECT&) override {}
  void SetVisible(bool) override {}
  void SetTitle(std::u16string_view) override {}
  void Present(const Surface&, const RECT&) override {}
};

constexpr uint64_t kClockStart = 0x10000;  // a tick count well away from zero

}  // namespace

HeadlessBackend::HeadlessBackend() : m_Clock(kClockStart) {
  SetClock(&m_Clock);
  PublishScreen();
}

void HeadlessBackend::PublishScreen() {
  SetScreenMetrics(
      ScreenMetrics{m_rcScreen.right - m_rcScreen.left, m_rcScreen.bottom - m_rcScreen.top, static_cast<int>(m_nDpi)});
}

HeadlessBackend::~HeadlessBackend() { SetClock(nullptr); }

std::unique_ptr<IBackendWindow> HeadlessBackend::CreateTopLevel(const TopLevelDesc&) {
  return std::make_unique<HeadlessWindow>();
}

bool HeadlessBackend::WaitForInput(DWORD dwTimeout) {
  if (dwTimeout != kWaitForever) {
    m_Clock.Advance(dwTimeout);  // time passes only because the loop waits for a timer
    return false;
  }
  return m_Idle && m_Idle();
}

}  // namespace kiv::platform::backend
