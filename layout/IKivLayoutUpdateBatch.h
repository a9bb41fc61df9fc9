#pragma once
// A container that takes a run of changes and lays its children out once at
// the end, as the loader fills a container of many children: each change
// would otherwise lay every child out again. The children end where the same
// changes one after another would have left them.
//
// The layout engine's side of the batch. The loader does not reach it
// directly: it batches a layout panel through the panel's
// IKivUILayoutUpdateBatch (controls/), which hands the batch on to the
// panel's container here and reads back the largest minimum to grow to.

#include <cstddef>

#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Layout {

class IKivLayoutUpdateBatch {
 public:
  // Until the matching EndUpdate, a change to the children lays nothing
  // out. Batches nest; the container's own SetRect still lays out.
  virtual void BeginUpdate() = 0;
  // The outermost end lays the children out once when a change waits.
  virtual HRESULT EndUpdate() = 0;
  virtual size_t GetChildCount() const = 0;
  // The largest minimum, each axis on its own, that the container had after
  // each of the children from index nFirst on was added, one after another:
  // what growing to the minimum after every Add would have reached.
  virtual HRESULT GetLargestMinSizeSince(size_t nFirst, SIZE* pMin) = 0;

 protected:
  ~IKivLayoutUpdateBatch() = default;
};

}  // namespace Kiv::UX::UI::Layout
