#pragma once
// OLE drag and drop, as far as a drop target needs it: OleInitialize
// bookkeeping, IDataObject and IDropTarget, one registered target per window,
// and a test hook that drives a window's target through a drag.

#include "platform/base/Rect.h"
#include "platform/com/Unknown.h"

struct POINTL {
  LONG x;
  LONG y;
};

#define DROPEFFECT_NONE 0u
#define DROPEFFECT_COPY 1u
#define DROPEFFECT_MOVE 2u
#define DROPEFFECT_LINK 4u
#define DROPEFFECT_SCROLL 0x80000000u

#define MK_ALT 0x0020  // OLE's key-state flag for the Alt key

#define DV_E_FORMATETC HResultOf(0x80040064u)
#define OLE_E_ADVISENOTSUPPORTED HResultOf(0x80040003u)

using CLIPFORMAT = WORD;
struct DVTARGETDEVICE;
struct IEnumFORMATETC;
struct IEnumSTATDATA;
struct IAdviseSink;

struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};

struct STGMEDIUM {
  DWORD tymed;
  void* hGlobal;
  IUnknown* pUnkForRelease;
};

DEFINE_GUID(IID_IDataObject, 0x0000010E, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
DEFINE_GUID(IID_IDropTarget, 0x00000122, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

struct IDataObject : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
  virtual HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                            DWORD* pdwConnection) = 0;
  virtual HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) = 0;
  virtual HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;

 protected:
  ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

struct IDropTarget : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                              DWORD* pdwEffect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
  virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

 protected:
  ~IDropTarget() = default;
};
using LPDROPTARGET = IDropTarget*;

// S_OK the first time on a thread, S_FALSE when already initialised.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();
// One target per window; the target is held (AddRef) until RevokeDragDrop
// or the window's end. E_OUTOFMEMORY before OleInitialize, as the platform.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget);
HRESULT RevokeDragDrop(HWND hwnd);

namespace kiv::platform::dragdrop {

// Drives the target registered on hwnd as a drag from another program
// would; points are in screen coordinates. DRAGDROP_E_NOTREGISTERED when the
// window has no target.
HRESULT TestDragEnter(HWND hwnd, IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
HRESULT TestDragOver(HWND hwnd, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);
HRESULT TestDragLeave(HWND hwnd);
HRESULT TestDrop(HWND hwnd, IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect);

// A data object without formats for tests (reference count 1; Release it).
IDataObject* CreateEmptyDataObject();

}  // namespace kiv::platform::dragdrop
