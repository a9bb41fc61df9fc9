#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/gdi/PixelRows.h"
#include "platform/gdi/Rect64.h"
#include "platform/gdi/Screen.h"

namespace kiv::platform::backend {
namespace {

// A headless top-level window is its surface; what the backend "shows" is
// kept apart: the pixels as last presented, so that tests can tell drawn
// from shown.
class HeadlessWindow : public IBackendWindow {
 public:
  HeadlessWindow(HeadlessBackend& backend, HWND hwnd) : m_backend(backend) {
    m_shown.hwnd = hwnd;
    m_backend.Track(hwnd, &m_shown);
  }
  ~HeadlessWindow() override { m_backend.Track(m_shown.hwnd, nullptr); }
  void SetBounds(const RECT& rcWindow, const RECT& rcClient) override {
    m_shown.rcWindow = rcWindow;
    m_shown.rcClient = rcClient;
  }
  void SetVisible(bool bVisible) override { m_shown.bMapped = bVisible; }
  void SetTitle(std::u16string_view) override {}
  void Present(const Surface& surface, const RECT& rcDirty) override;
  void PresentPieces(const Surface& surface, const std::vector<RECT>& pieces) override;

 private:
  // Counts one presentation and matches the shown copy to the surface's
  // size; false when the sizes cannot match.
  bool BeginPresent(const Surface& surface);
  void CopyPiece(const Surface& surface, const RECT& rcDirty);

  HeadlessBackend& m_backend;
  HeadlessShown m_shown;
};

bool HeadlessWindow::BeginPresent(const Surface& surface) {
  ++m_shown.nPresents;
  if (m_shown.nWidth != surface.nWidth || m_shown.nHeight != surface.nHeight) {
    m_shown.nWidth = surface.nWidth;
    m_shown.nHeight = surface.nHeight;
    m_shown.pixels.assign(surface.pixels.size(), 0);
  }
  return surface.pixels.size() == m_shown.pixels.size();
}

void HeadlessWindow::CopyPiece(const Surface& surface, const RECT& rcDirty) {
  const Rect64 part = Intersect(ToRect64(rcDirty), Rect64{0, 0, surface.nWidth, surface.nHeight});
  if (part.Empty()) return;
  const RECT rc = ToRect(part);
  const auto width = static_cast<size_t>(surface.nWidth);
  const auto cols = static_cast<size_t>(rc.right - rc.left);
  size_t at = static_cast<size_t>(rc.top) * width + static_cast<size_t>(rc.left);
  for (LONG y = rc.top; y < rc.bottom; ++y, at += width)
    CopyPixelRow(m_shown.pixels.data() + at, surface.pixels.data() + at, cols);
}

void HeadlessWindow::Present(const Surface& surface, const RECT& rcDirty) {
  if (BeginPresent(surface)) CopyPiece(surface, rcDirty);
}

// One presentation for all pieces, as a paint over an update region of
// several pieces is one update of the screen.
void HeadlessWindow::PresentPieces(const Surface& surface, const std::vector<RECT>& pieces) {
  if (!BeginPresent(surface)) return;
  for (const RECT& rc : pieces) CopyPiece(surface, rc);
}

constexpr uint64_t kClockStart = 0x10000;  // a tick count well away from zero

}  // namespace

// The tick count stays virtual, but the local time starts from the machine's:
// a headless program's log records and trace files carry the real date. The
// test controls' Reset puts back the fixed epoch the tests compare with.
HeadlessBackend::HeadlessBackend() : m_Clock(kClockStart), m_guiThread(std::this_thread::get_id()) {
  SYSTEMTIME now;
  RealClock().LocalTime(&now);
  m_Clock.SetLocalTime(now);
  SetClock(&m_Clock);
  PublishScreen();
}

void HeadlessBackend::PublishScreen() {
  SetScreenMetrics(
      ScreenMetrics{m_rcScreen.right - m_rcScreen.left, m_rcScreen.bottom - m_rcScreen.top, static_cast<int>(m_nDpi)});
}

HeadlessBackend::~HeadlessBackend() { SetClock(nullptr); }

std::unique_ptr<IBackendWindow> HeadlessBackend::CreateTopLevel(const TopLevelDesc& desc) {
  return std::make_unique<HeadlessWindow>(*this, desc.hwnd);
}

void HeadlessBackend::Track(HWND hwnd, const HeadlessShown* pShown) {
  if (pShown)
    m_Shown[hwnd] = pShown;
  else
    m_Shown.erase(hwnd);
}

const HeadlessShown* HeadlessBackend::Shown(HWND hwnd) const {
  auto it = m_Shown.find(hwnd);
  return it == m_Shown.end() ? nullptr : it->second;
}

// Another thread's loop moves the clock to its own timers as the GUI
// thread's does, but never runs the idle handler: that drives the GUI
// thread's windows, and the tests set it from there.
bool HeadlessBackend::WaitForInput(DWORD dwTimeout) {
  if (dwTimeout != kWaitForever) {
    m_Clock.Advance(dwTimeout);  // time passes only because the loop waits for a timer
    return false;
  }
  return std::this_thread::get_id() == m_guiThread && m_Idle && m_Idle();
}

}  // namespace kiv::platform::backend
