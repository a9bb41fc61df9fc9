#include "platform/atl/Thunk.h"

#include <array>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowObject.h"

namespace ATL::thunk {
namespace {

constexpr size_t kSlots = 1024;

struct Slot {
  IThunkTarget* pTarget = nullptr;
  WNDPROC pfnForward = nullptr;
  HWND hWnd = nullptr;  // forwarding: the window it forwards for
  bool bInUse = false;
};

struct Table {
  std::mutex lock;
  std::array<Slot, kSlots> slots;
  std::deque<size_t> free;  // oldest freed first, so a thunk is not handed out again soon
  bool bHooked = false;
  Table() {
    for (size_t i = 0; i < kSlots; ++i) free.push_back(i);
  }
};

Table& Slots() {
  static kiv::platform::NeverDestroyed<Table> t;
  return *t;
}

template <size_t I>
LRESULT CALLBACK Trampoline(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  Slot& s = Slots().slots[I];
  if (s.pTarget) return s.pTarget->ThunkCall(hWnd, uMsg, wParam, lParam);
  if (s.pfnForward) return CallWindowProcW(s.pfnForward, hWnd, uMsg, wParam, lParam);
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

template <size_t... I>
constexpr std::array<WNDPROC, sizeof...(I)> MakeProcs(std::index_sequence<I...>) {
  return {&Trampoline<I>...};
}

const std::array<WNDPROC, kSlots>& Procs() {
  static const std::array<WNDPROC, kSlots> procs = MakeProcs(std::make_index_sequence<kSlots>());
  return procs;
}

size_t IndexOf(WNDPROC pfn) {
  const auto& procs = Procs();
  for (size_t i = 0; i < kSlots; ++i)
    if (procs[i] == pfn) return i;
  return kSlots;
}

// Forwarding thunks of a window that is gone are free again.
void OnWindowGone(HWND hWnd) {
  auto& t = Slots();
  std::lock_guard<std::mutex> guard(t.lock);
  for (size_t i = 0; i < kSlots; ++i) {
    Slot& s = t.slots[i];
    if (s.bInUse && !s.pTarget && s.hWnd == hWnd) {
      s = Slot{};
      t.free.push_back(i);
    }
  }
}

}  // namespace

WNDPROC Allocate(IThunkTarget* pTarget) {
  auto& t = Slots();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.bHooked) {
    kiv::platform::win::AddWindowGoneHook(OnWindowGone);
    t.bHooked = true;
  }
  if (t.free.empty()) return nullptr;
  size_t i = t.free.front();
  t.free.pop_front();
  t.slots[i] = Slot{pTarget, nullptr, nullptr, true};
  return Procs()[i];
}

void Forward(WNDPROC pfnThunk, WNDPROC pfnForward, HWND hWnd) {
  size_t i = IndexOf(pfnThunk);
  if (i == kSlots) return;
  if (!IsWindow(hWnd)) {
    Free(pfnThunk);
    return;
  }
  auto& t = Slots();
  std::lock_guard<std::mutex> guard(t.lock);
  t.slots[i].pTarget = nullptr;
  t.slots[i].pfnForward = pfnForward;
  t.slots[i].hWnd = hWnd;
}

WNDPROC Resolve(WNDPROC pfn) {
  auto& t = Slots();
  std::lock_guard<std::mutex> guard(t.lock);
  for (size_t hops = 0; hops < kSlots; ++hops) {
    size_t i = IndexOf(pfn);
    if (i == kSlots || !t.slots[i].bInUse || t.slots[i].pTarget || !t.slots[i].pfnForward) return pfn;
    pfn = t.slots[i].pfnForward;
  }
  return pfn;
}

void Free(WNDPROC pfnThunk) {
  size_t i = IndexOf(pfnThunk);
  if (i == kSlots) return;
  auto& t = Slots();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.slots[i].bInUse) return;
  t.slots[i] = Slot{};
  t.free.push_back(i);
}

size_t Capacity() { return kSlots; }

}  // namespace ATL::thunk
