#include "platform/atl/AtlModule.h"

#include "platform/base/Errors.h"
#include "platform/sys/Module.h"

namespace ATL {

CAtlModule* _pAtlModule = nullptr;
CAtlBaseModule _AtlBaseModule;
CAtlWinModule _AtlWinModule;

CAtlModule::CAtlModule() { _pAtlModule = this; }

CAtlModule::~CAtlModule() {
  if (_pAtlModule == this) _pAtlModule = nullptr;
}

HRESULT CComModule::Init(_ATL_OBJMAP_ENTRY*, HINSTANCE hInstance, const GUID*) {
  m_hInst = hInstance;
  return S_OK;
}

void CComModule::Term() { m_hInst = nullptr; }

HINSTANCE CComModule::GetModuleInstance() const { return m_hInst ? m_hInst : _AtlBaseModule.GetModuleInstance(); }

HINSTANCE CAtlBaseModule::GetModuleInstance() const { return GetModuleHandleW(nullptr); }

namespace {
std::vector<void*>& CreateData() {
  thread_local std::vector<void*> data;
  return data;
}
}  // namespace

void CAtlWinModule::AddCreateWndData(void* pObject) { CreateData().push_back(pObject); }

void* CAtlWinModule::ExtractCreateWndData() {
  auto& d = CreateData();
  if (d.empty()) return nullptr;
  void* p = d.back();
  d.pop_back();
  return p;
}

}  // namespace ATL
