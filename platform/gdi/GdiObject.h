#pragma once
// The common base of every graphics object in the handle table (bitmaps,
// brushes, pens, fonts, regions), and the hold a device context keeps on an
// object selected into it. Other modules (text: fonts) derive their objects
// from CGdiObject so that SelectObject, DeleteObject and GetObjectW treat
// them like the gdi module's own.

#include <atomic>
#include <memory>

#include "platform/base/Handles.h"
#include "platform/base/Types.h"

namespace kiv::platform {

class CGdiObject : public HandleObject {
 public:
  // eKind is the handle-table kind (Bitmap, Brush, Pen, Font, Region);
  // dwObjType the OBJ_xxx value that GetObjectType reports.
  CGdiObject(HandleKind eKind, DWORD dwObjType);

  DWORD ObjectType() const { return m_dwObjType; }
  HGDIOBJ Handle() const { return m_hHandle.load(std::memory_order_relaxed); }
  bool IsStock() const { return m_bStock; }

  // What GetObjectW copies out: with pv null the size it would write, else
  // the bytes written into pv (cb bytes available), 0 when cb is too small
  // or the object has no description.
  virtual int Describe(int cb, void* pv) const;

  // Bitmaps can be selected into one device context at a time.
  virtual bool SelectedExclusively() const { return false; }

  // Selection bookkeeping, used by CGdiSelection and DeleteObject.
  bool TryAddSelection(const void* pOwner);
  void AddSelection(const void* pOwner);
  void RemoveSelection();
  // Marks the object deleted unless a device context holds it; false then.
  bool TryMarkDeleted();

 private:
  friend HGDIOBJ RegisterGdiObject(std::shared_ptr<CGdiObject>, bool);
  friend std::shared_ptr<CGdiObject> FindGdiObject(HGDIOBJ);
  DWORD m_dwObjType;
  std::atomic<HGDIOBJ> m_hHandle{nullptr};
  bool m_bStock = false;
  // Guarded by one lock shared by every object (see GdiObject.cpp).
  int m_nSelections = 0;
  const void* m_pOwner = nullptr;
  bool m_bDeleted = false;
};

// Registers the object in the handle table and returns its handle. Stock
// objects survive DeleteObject. (An object registered with RegisterHandle
// directly learns its handle on its first lookup.)
HGDIOBJ RegisterGdiObject(std::shared_ptr<CGdiObject> pObject, bool bStock = false);

// The graphics object behind a live handle (any kind of CGdiObject); null
// with ERROR_INVALID_HANDLE otherwise (also for windows, DCs and files).
std::shared_ptr<CGdiObject> FindGdiObject(HGDIOBJ hObject);

template <typename T>
std::shared_ptr<T> FindGdiObjectAs(HGDIOBJ hObject) {
  return std::dynamic_pointer_cast<T>(FindGdiObject(hObject));
}

// One device-context state's hold on a selected object: while any hold
// exists (the current state or a saved one), DeleteObject refuses the object.
class CGdiSelection {
 public:
  CGdiSelection() = default;
  // Takes a hold for pOwner; an empty selection when the object refuses
  // (a bitmap held by another DC, or an object being deleted).
  static CGdiSelection Take(std::shared_ptr<CGdiObject> pObject, const void* pOwner);
  CGdiSelection(const CGdiSelection& other);
  CGdiSelection& operator=(const CGdiSelection& other);
  CGdiSelection(CGdiSelection&& other) noexcept;
  CGdiSelection& operator=(CGdiSelection&& other) noexcept;
  ~CGdiSelection();

  explicit operator bool() const { return static_cast<bool>(m_pObject); }
  const std::shared_ptr<CGdiObject>& Object() const { return m_pObject; }
  HGDIOBJ Handle() const { return m_pObject ? m_pObject->Handle() : nullptr; }
  template <typename T>
  T* As() const {
    return static_cast<T*>(m_pObject.get());
  }

 private:
  std::shared_ptr<CGdiObject> m_pObject;
  const void* m_pOwner = nullptr;
};

}  // namespace kiv::platform
