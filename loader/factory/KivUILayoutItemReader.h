#pragma once
// What the readers of "LayoutPanel", "StackPanel" and "SplitterPanel" share:
// the attributes of a "LayoutItem" element, the panel it wraps, how a
// stack or splitter takes its items, and the batch in which a layout panel
// takes all of them before it lays them out once.

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <utility>

#include "controls/IKivUILayoutUpdateBatch.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelLoader.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "platform/base/Rect.h"

namespace Kiv::UX::UI::Panel {

struct CKivUILayoutItemReader {
  // "type" of an item of a "LayoutPanel": anchor keywords split at runs of
  // spaces, compared without regard to case; unknown words add nothing.
  static DWORD ReadAnchorType(const TiXmlElement* pItemElement);
  // "type" of an item of a "StackPanel" or "SplitterPanel": "relative" 0, "fixed" 1, else 0.
  static UINT ReadPanelType(const TiXmlElement* pItemElement);
  // "margin": "{left,top,right,bottom}"; absent or malformed gives all 0.
  static RECT ReadMargin(const TiXmlElement* pItemElement);
  // The panel of the item's first child element, created through the
  // loader; throws after a record when there is none or it fails.
  static std::shared_ptr<IKivUIPanel> CreateItemPanel(TiXmlElement* pItemElement,
                                                      IKivUIPanelSystemObject* pSystemObject,
                                                      IKivUIPanelLoader* pLoader, const WCHAR* pszCreateFailed,
                                                      const WCHAR* pszFunction);

  // How a "StackPanel" or "SplitterPanel" takes an item's panel.
  using AddItemFunc = std::function<HRESULT(std::shared_ptr<IKivUIPanel>, const RECT*, UINT)>;
  template <class I>
  static AddItemFunc AddTo(I* pPanel) {
    return [pPanel](std::shared_ptr<IKivUIPanel> pChild, const RECT* prcMargin, UINT ePanelType) {
      return pPanel->Add(std::move(pChild), prcMargin, ePanelType);
    };
  }
  // The panel of every child named exactly "LayoutItem", in order, with its
  // margin and type; other children are skipped. Throws after a record.
  static void AddMarginItems(TiXmlElement* pPanelElement, IKivUIPanelSystemObject* pSystemObject,
                             IKivUIPanelLoader* pLoader, const AddItemFunc& add, const WCHAR* pszFunction);
};

// The update batch of one layout panel while the loader adds its items; a
// panel that takes no batches is filled one Add after another. An early
// exit (a failing item) ends the batch unchecked.
class CKivUILayoutFillBatch {
 public:
  explicit CKivUILayoutFillBatch(IKivUIPanel* pPanel) : m_pBatch(dynamic_cast<IKivUILayoutUpdateBatch*>(pPanel)) {
    if (m_pBatch) m_pBatch->BeginUpdate();
  }
  ~CKivUILayoutFillBatch() {
    if (m_pBatch) m_pBatch->EndUpdate();
  }
  CKivUILayoutFillBatch(const CKivUILayoutFillBatch&) = delete;
  CKivUILayoutFillBatch& operator=(const CKivUILayoutFillBatch&) = delete;

  // Lays the items out; what that gives.
  HRESULT End() {
    IKivUILayoutUpdateBatch* pBatch = std::exchange(m_pBatch, nullptr);
    return pBatch ? pBatch->EndUpdate() : S_OK;
  }

 private:
  IKivUILayoutUpdateBatch* m_pBatch;
};

}  // namespace Kiv::UX::UI::Panel
