// The layout tests' items, recorders and printing.
#include "tests/layout/support/LayoutFakes.h"

void PrintTo(const RECT& rc, std::ostream* os) {
  *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void PrintTo(const SIZE& sz, std::ostream* os) { *os << sz.cx << " x " << sz.cy; }

namespace kiv::test {

std::shared_ptr<CKivLayoutPanel> MakeItem(RECT rc, SIZE szMin, SIZE szMax) {
  auto pItem = std::make_shared<CKivLayoutPanel>(nullptr, nullptr);
  // The limits go in before the rectangle, so they already apply when SetRect runs.
  pItem->SetMinMaxSize(&szMin, &szMax);
  pItem->SetRect(&rc);
  return pItem;
}

std::shared_ptr<CHookedItem> MakeHookedItem(RECT rc) {
  auto pItem = std::make_shared<CHookedItem>();
  pItem->SetRect(&rc);
  // The SetRect above was counted too; tests should see only their own calls.
  pItem->m_nSetRect = 0;
  return pItem;
}

RECT RectOf(const std::shared_ptr<IKivLayoutPanel>& pItem) {
  // If GetRect writes nothing, the -1 values show it in the assertion.
  RECT rc = {-1, -1, -1, -1};
  pItem->GetRect(&rc);
  return rc;
}

}  // namespace kiv::test
