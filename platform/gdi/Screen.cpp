#include "platform/gdi/Screen.h"

#include <mutex>

#include "platform/base/NeverDestroyed.h"

namespace kiv::platform {
namespace {

struct ScreenState {
  std::mutex lock;
  ScreenMetrics metrics;
};

ScreenState& State() {
  static kiv::platform::NeverDestroyed<ScreenState> state;  // read by DCs that statics may hold at exit
  return *state;
}

}  // namespace

ScreenMetrics CurrentScreenMetrics() {
  auto& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.metrics;
}

bool SetScreenMetrics(const ScreenMetrics& metrics) {
  if (metrics.nWidth <= 0 || metrics.nHeight <= 0 || metrics.nDpi <= 0) return false;
  auto& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  s.metrics = metrics;
  return true;
}

}  // namespace kiv::platform
