#include "platform/sys/DebugOutput.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/base/NeverDestroyed.h"
#include "platform/base/Utf.h"

namespace kiv::platform {
namespace {

struct DebugOutput {
  std::recursive_mutex lock;  // a sink may write debugger output itself
  DebugOutputSink sink;
};

DebugOutput& State() {
  static kiv::platform::NeverDestroyed<DebugOutput> state;  // static destructors may still log
  return *state;
}

void WriteToStderr(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void Emit(std::u16string_view text) {
  auto& state = State();
  {
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (state.sink) state.sink(text);
  }
  if (const char* env = std::getenv("KIV_DEBUG_OUTPUT"); env) WriteToStderr(Utf16ToUtf8(text));
}

}  // namespace

DebugOutputSink SetDebugOutputSink(DebugOutputSink sink) {
  auto& state = State();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  std::swap(state.sink, sink);
  return sink;
}

}  // namespace kiv::platform

void OutputDebugStringW(LPCWSTR lpOutputString) {
  if (lpOutputString)
    kiv::platform::Emit(std::u16string_view(lpOutputString, kiv::platform::WideLength(lpOutputString)));
}

void OutputDebugStringA(LPCSTR lpOutputString) {
  if (lpOutputString) kiv::platform::Emit(kiv::platform::Utf8ToUtf16(lpOutputString));
}
