#pragma once
// The module objects: the host program defines one CComModule (or
// CAtlModule) object; _AtlBaseModule gives the instance handle and
// _AtlWinModule carries the object being created to its first message.

#include <vector>

#include "platform/base/Types.h"
#include "platform/com/Guid.h"

namespace ATL {

struct _ATL_OBJMAP_ENTRY;

class CAtlModule {
 public:
  CAtlModule();
  virtual ~CAtlModule();
  CAtlModule(const CAtlModule&) = delete;
  CAtlModule& operator=(const CAtlModule&) = delete;
  LONG Lock() { return ++m_nLockCnt; }
  LONG Unlock() { return --m_nLockCnt; }
  LONG GetLockCount() const { return m_nLockCnt; }

 private:
  LONG m_nLockCnt = 0;
};

// The module template a program instantiates on its own module class.
template <class T>
class CAtlModuleT : public CAtlModule {};

class CComModule : public CAtlModule {
 public:
  HRESULT Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInstance, const GUID* pLibID = nullptr);
  void Term();
  HINSTANCE GetModuleInstance() const;
  HINSTANCE GetResourceInstance() const { return GetModuleInstance(); }

 private:
  HINSTANCE m_hInst = nullptr;
};

// The module object in force (the last one constructed), or null.
extern CAtlModule* _pAtlModule;

class CAtlBaseModule {
 public:
  HINSTANCE GetModuleInstance() const;
  HINSTANCE GetResourceInstance() const { return GetModuleInstance(); }
};
extern CAtlBaseModule _AtlBaseModule;

class CAtlWinModule {
 public:
  // Windows are created on the GUI thread; the data is kept per thread.
  void AddCreateWndData(void* pObject);
  void* ExtractCreateWndData();
};
extern CAtlWinModule _AtlWinModule;

}  // namespace ATL
