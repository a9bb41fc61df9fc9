#pragma once
// Drag and drop as a panel sees it; points are in the panel's client
// coordinates and drop effects are DROPEFFECT_ values.

#include "platform/base/Rect.h"
#include "platform/base/Types.h"

struct IDataObject;

namespace Kiv::UX::UI::Panel {

class IKivUIPanelDropTarget {
 public:
  // Sets *pbAccepted to take the drag and returns the effect it offers.
  virtual DWORD DropTarget_OnDragEnter(IDataObject* pDataObj, DWORD grfKeyState, const POINT* pPoint,
                                       bool* pbAccepted) = 0;
  virtual DWORD DropTarget_OnDragOver(DWORD grfKeyState, const POINT* pPoint) = 0;
  virtual void DropTarget_OnDragLeave() = 0;
  virtual DWORD DropTarget_OnDrop(IDataObject* pDataObj, DWORD grfKeyState, const POINT* pPoint) = 0;

 protected:
  ~IKivUIPanelDropTarget() = default;
};

}  // namespace Kiv::UX::UI::Panel
