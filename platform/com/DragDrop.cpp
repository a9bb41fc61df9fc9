#include "platform/com/DragDrop.h"

#include <atomic>
#include <map>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowObject.h"

namespace kiv::platform::dragdrop {
namespace {

thread_local int t_nOleInit = 0;

struct Registry {
  std::mutex lock;
  std::map<HWND, IDropTarget*> targets;
};

Registry& Targets() {
  static kiv::platform::NeverDestroyed<Registry> r;
  return *r;
}

// A window that goes takes its registration with it.
void OnWindowGone(HWND hwnd) {
  IDropTarget* target = nullptr;
  {
    auto& r = Targets();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.targets.find(hwnd);
    if (it == r.targets.end()) return;
    target = it->second;
    r.targets.erase(it);
  }
  target->Release();
}

// The target of a window, held for the length of one call.
IDropTarget* Acquire(HWND hwnd) {
  auto& r = Targets();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.targets.find(hwnd);
  if (it == r.targets.end()) return nullptr;
  it->second->AddRef();
  return it->second;
}

class CEmptyDataObject : public IDataObject {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
      *ppv = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRef; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG n = --m_nRef;
    if (n == 0) delete this;
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC** pp) override {
    if (pp) *pp = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** pp) override {
    if (pp) *pp = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  virtual ~CEmptyDataObject() = default;
  std::atomic<ULONG> m_nRef{1};
};

bool OleReady() { return t_nOleInit > 0; }
int& OleCount() { return t_nOleInit; }
void HookWindows() { win::AddWindowGoneHook(OnWindowGone); }
Registry& TargetRegistry() { return Targets(); }

template <typename F>
HRESULT WithTarget(HWND hwnd, F call) {
  IDropTarget* target = Acquire(hwnd);
  if (!target) return DRAGDROP_E_NOTREGISTERED;
  HRESULT hr = call(target);
  target->Release();
  return hr;
}

}  // namespace

HRESULT TestDragEnter(HWND hwnd, IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
  return WithTarget(hwnd, [&](IDropTarget* t) { return t->DragEnter(pDataObj, grfKeyState, pt, pdwEffect); });
}

HRESULT TestDragOver(HWND hwnd, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
  return WithTarget(hwnd, [&](IDropTarget* t) { return t->DragOver(grfKeyState, pt, pdwEffect); });
}

HRESULT TestDragLeave(HWND hwnd) {
  return WithTarget(hwnd, [&](IDropTarget* t) { return t->DragLeave(); });
}

HRESULT TestDrop(HWND hwnd, IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
  return WithTarget(hwnd, [&](IDropTarget* t) { return t->Drop(pDataObj, grfKeyState, pt, pdwEffect); });
}

IDataObject* CreateEmptyDataObject() { return new CEmptyDataObject; }

}  // namespace kiv::platform::dragdrop

namespace dragdrop = kiv::platform::dragdrop;

HRESULT OleInitialize(LPVOID) { return dragdrop::OleCount()++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  if (dragdrop::OleCount() > 0) --dragdrop::OleCount();
}

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget) {
  if (!dragdrop::OleReady()) return E_OUTOFMEMORY;
  if (!pDropTarget) return E_INVALIDARG;
  if (!IsWindow(hwnd) || hwnd == GetDesktopWindow()) return DRAGDROP_E_INVALIDHWND;
  dragdrop::HookWindows();
  auto& r = dragdrop::TargetRegistry();
  {
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.targets.count(hwnd)) return DRAGDROP_E_ALREADYREGISTERED;
    r.targets[hwnd] = pDropTarget;
  }
  pDropTarget->AddRef();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  IDropTarget* target = nullptr;
  {
    auto& r = dragdrop::TargetRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.targets.find(hwnd);
    if (it == r.targets.end()) return DRAGDROP_E_NOTREGISTERED;
    target = it->second;
    r.targets.erase(it);
  }
  target->Release();
  return S_OK;
}
