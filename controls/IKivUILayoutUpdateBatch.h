#pragma once
// A layout panel that takes a run of children and lays them out once at the
// end, as the loader fills it: every Add would otherwise lay out every child
// already there. The panel and its children end where the same Adds one
// after another would have left them, the panel grown to the largest
// minimum its layout reached on the way.
//
// The loader's face of the layout engine's batch
// (layout/IKivLayoutUpdateBatch.h): the loader holds panels, not layout
// containers, so a layout panel takes the batch and hands it on to its
// container, and grows itself from the largest minimum the container
// reports.

#include "platform/base/Types.h"

namespace Kiv::UX::UI::Panel {

class IKivUILayoutUpdateBatch {
 public:
  // Until the matching EndUpdate, an Add lays nothing out. Batches nest.
  virtual void BeginUpdate() = 0;
  // The outermost end grows the panel and lays its children out.
  virtual HRESULT EndUpdate() = 0;

 protected:
  ~IKivUILayoutUpdateBatch() = default;
};

}  // namespace Kiv::UX::UI::Panel
