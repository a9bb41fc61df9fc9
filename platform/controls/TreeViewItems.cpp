// The tree view's items: insertion, queries, texts and data, deletion with
// TVN_DELETEITEM for every item, expansion and selection.

#include <algorithm>
#include <cstring>

#include "platform/controls/TreeViewState.h"
#include "platform/str/CrtCompare.h"
#include "platform/win/WinApi.h"

namespace kiv::platform::controls {
namespace {

// Ids start at 1, which leaves 0 free to mean no item. The counter is shared by all the trees of
// the process, so a handle taken from one tree is unknown to another.
TreeItemId NextId() {
  static TreeItemId next = 0;
  return ++next;
}

// A null handle counts as the root, just as TVI_ROOT does, wherever a message names a parent or a
// place to start.
bool IsRootHandle(HTREEITEM h) { return !h || h == TVI_ROOT; }

// The snapshot sent in notices. For id 0 or an unknown item everything stays zero, the mask
// included, which is how a missing old or new selection is reported.
TVITEMW Describe(TreeViewState& st, TreeItemId id) {
  TVITEMW tv{};
  TreeViewItem* item = st.Find(id);
  if (!item) return tv;
  tv.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  tv.hItem = HandleOf(id);
  tv.lParam = item->lParam;
  tv.state = (item->bExpanded ? TVIS_EXPANDED : 0) | (item->bExpandedOnce ? TVIS_EXPANDEDONCE : 0) |
             (st.selected == id ? TVIS_SELECTED : 0);
  tv.stateMask = TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_SELECTED;
  return tv;
}

// Returns the parent's answer. TreeViewSelect and TreeViewExpand take a nonzero one as a refusal
// of the change being announced.
LRESULT NotifyTree(HWND hwnd, UINT nCode, UINT nAction, const TVITEMW& itemOld, const TVITEMW& itemNew) {
  NMTREEVIEWW nm{};
  nm.action = nAction;
  nm.itemOld = itemOld;
  nm.itemNew = itemNew;
  return CommonControlNotify(hwnd, &nm.hdr, nCode);
}

// Climbs the parent links, starting with the item itself, so an item is within itself. A top-level
// item's parent is 0, which Find does not know, and that ends the walk.
bool IsWithin(TreeViewState& st, TreeItemId id, TreeItemId ancestor) {
  for (TreeViewItem* item = st.Find(id); item; id = item->parent, item = st.Find(id))
    if (id == ancestor) return true;
  return false;
}

LRESULT Insert(HWND hwnd, TreeViewState& st, const TVINSERTSTRUCTW* pIns) {
  if (!pIns) return 0;
  TreeItemId parent = IsRootHandle(pIns->hParent) ? 0 : IdOf(pIns->hParent);
  if (parent && !st.Find(parent)) return 0;
  // The item is built aside and joins the tree only after its place is found, so a failed
  // insertion leaves the tree as it was.
  TreeViewItem item;
  item.parent = parent;
  if (pIns->item.mask & TVIF_TEXT) item.sText = CommonControlTextIn(pIns->item.pszText);
  if (pIns->item.mask & TVIF_PARAM) item.lParam = pIns->item.lParam;
  auto& siblings = st.SiblingsOf(parent);
  auto at = siblings.end();
  if (pIns->hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (pIns->hInsertAfter == TVI_SORT) {
    // Alphabetical without regard to case, as the list box sorts; an item
    // equal to some goes after them.
    at = std::find_if(siblings.begin(), siblings.end(),
                      [&](TreeItemId s) { return _wcsicmp(st.Find(s)->sText.c_str(), item.sText.c_str()) > 0; });
  } else if (pIns->hInsertAfter && pIns->hInsertAfter != TVI_LAST) {
    // The named item has to be a sibling under the same parent, or the insertion fails. With
    // siblings 4, 7, 9 and 7 named, the step past it puts the new id between 7 and 9.
    at = std::find(siblings.begin(), siblings.end(), IdOf(pIns->hInsertAfter));
    if (at == siblings.end()) return 0;
    ++at;
  }
  TreeItemId id = NextId();
  siblings.insert(at, id);
  st.items.emplace(id, std::move(item));
  st.RowsChanged();
  InvalidateRect(hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(HandleOf(id));
}

// Lists a subtree depth first. If A has the children B and C, and B has D, the order is A, B, D,
// C.
void Collect(TreeViewState& st, TreeItemId id, std::vector<TreeItemId>* pOut) {
  pOut->push_back(id);
  if (TreeViewItem* item = st.Find(id))
    for (TreeItemId child : item->children) Collect(st, child, pOut);
}

// The selection leaves a subtree before it goes; then each of its items, the
// parent before its children, is announced and removed.
LRESULT Delete(HWND hwnd, TreeViewState& st, HTREEITEM h) {
  std::vector<TreeItemId> tops;
  // A null handle empties the whole tree, as TVI_ROOT does. The ids are copied because st.roots
  // shrinks in the loop below.
  if (IsRootHandle(h))
    tops = st.roots;
  else if (st.Find(IdOf(h)))
    tops.push_back(IdOf(h));
  else
    return FALSE;
  // With the selection cleared first, the next loop finds nothing to move, and no selection
  // notices go out from a window being destroyed.
  if (st.bDestroying) st.selected = 0;
  for (TreeItemId top : tops)
    if (st.selected && IsWithin(st, st.selected, top)) {
      TreeViewSelect(hwnd, st, 0, TVC_UNKNOWN);
      break;
    }
  // The selection notices run the parent's code, which may have destroyed the window.
  if (st.bGone) return FALSE;
  // The subtrees are first unlinked from their siblings and listed, and only then announced. Rows
  // rebuilt during a notice therefore no longer reach them, while each item stays in st.items
  // until its own notice has returned, so the parent can still query it by handle.
  std::vector<TreeItemId> doomed;
  for (TreeItemId top : tops) {
    if (!st.Find(top)) continue;  // went while the selection changed
    auto& siblings = st.SiblingsOf(st.Find(top)->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), top), siblings.end());
    Collect(st, top, &doomed);
  }
  st.RowsChanged();  // before the notices, which may ask for the rows
  InvalidateRect(hwnd, nullptr, TRUE);
  for (TreeItemId id : doomed) {
    if (st.bGone) return TRUE;
    TVITEMW old = Describe(st, id);
    NotifyTree(hwnd, TVN_DELETEITEMW, 0, old, TVITEMW{});
    st.items.erase(id);
  }
  return TRUE;
}

// The sibling nStep places away, or 0 past either end. With three siblings, a step of 1 from index
// 2 gives 3, which is outside the list. The signed index lets a step back from the first one
// become -1 instead of wrapping.
TreeItemId NextOf(TreeViewState& st, TreeItemId id, int nStep) {
  TreeViewItem* item = st.Find(id);
  if (!item) return 0;
  auto& siblings = st.SiblingsOf(item->parent);
  auto it = std::find(siblings.begin(), siblings.end(), id);
  ptrdiff_t at = (it - siblings.begin()) + nStep;
  return at >= 0 && at < static_cast<ptrdiff_t>(siblings.size()) ? siblings[static_cast<size_t>(at)] : 0;
}

// Steps through the rows as displayed, across levels of the tree. An item under a collapsed parent
// has no row and so no neighbour; a row that is merely scrolled out of view still counts.
TreeItemId VisibleStep(TreeViewState& st, TreeItemId id, int nStep) {
  int row = TreeViewRowOf(st, id);
  if (row < 0) return 0;
  const auto& rows = TreeViewRows(st);
  ptrdiff_t at = static_cast<ptrdiff_t>(row) + nStep;
  return at >= 0 && at < static_cast<ptrdiff_t>(rows.size()) ? rows[static_cast<size_t>(at)].id : 0;
}

LRESULT GetNext(HWND hwnd, TreeViewState& st, WPARAM nCode, HTREEITEM h) {
  TreeItemId id = IsRootHandle(h) ? 0 : IdOf(h);
  TreeViewItem* item = st.Find(id);
  TreeItemId found = 0;
  switch (nCode) {
    case TVGN_ROOT: found = st.roots.empty() ? 0 : st.roots.front(); break;
    case TVGN_CARET: found = st.selected; break;
    case TVGN_NEXT: found = NextOf(st, id, 1); break;
    case TVGN_PREVIOUS: found = NextOf(st, id, -1); break;
    case TVGN_PARENT: found = item ? item->parent : 0; break;
    case TVGN_CHILD: {
      // The root handle asks for the first top-level item. An unknown handle gets an empty list
      // and so 0, not the roots.
      const auto& children = id ? (item ? item->children : std::vector<TreeItemId>{}) : st.roots;
      found = children.empty() ? 0 : children.front();
      break;
    }
    case TVGN_FIRSTVISIBLE: {
      const auto& rows = TreeViewRows(st);
      // Layout brings the scroll position up to date before nTop is read. It does not invalidate
      // the rows reference, because the rows are already built.
      TreeViewLayout(hwnd, st);
      found = static_cast<size_t>(st.scroll.nTop) < rows.size() ? rows[static_cast<size_t>(st.scroll.nTop)].id : 0;
      break;
    }
    case TVGN_NEXTVISIBLE: found = VisibleStep(st, id, 1); break;
    case TVGN_PREVIOUSVISIBLE: found = VisibleStep(st, id, -1); break;
    default: break;
  }
  return reinterpret_cast<LRESULT>(HandleOf(found));
}

LRESULT GetItem(TreeViewState& st, TVITEMW* pItem) {
  if (!pItem) return FALSE;
  TreeViewItem* item = st.Find(IdOf(pItem->hItem));
  if (!item) return FALSE;
  if (pItem->mask & TVIF_TEXT && pItem->pszText && pItem->cchTextMax > 0) {
    // One place is kept for the terminating zero: with cchTextMax 5 and a text of 8 characters, 4
    // are copied and the zero goes to index 4.
    size_t n = std::min(item->sText.size(), static_cast<size_t>(pItem->cchTextMax) - 1);
    std::copy_n(item->sText.data(), n, pItem->pszText);
    pItem->pszText[n] = 0;
  }
  if (pItem->mask & TVIF_PARAM) pItem->lParam = item->lParam;
  // Only the state bits named in the caller's stateMask are returned.
  if (pItem->mask & TVIF_STATE) pItem->state = Describe(st, IdOf(pItem->hItem)).state & pItem->stateMask;
  if (pItem->mask & TVIF_CHILDREN) pItem->cChildren = item->children.empty() ? 0 : 1;
  return TRUE;
}

LRESULT SetItem(HWND hwnd, TreeViewState& st, const TVITEMW* pItem) {
  if (!pItem) return FALSE;
  TreeViewItem* item = st.Find(IdOf(pItem->hItem));
  if (!item) return FALSE;
  if (pItem->mask & TVIF_TEXT) {
    item->sText = CommonControlTextIn(pItem->pszText);
    // Both caches depend on the text: -1 makes the label be measured again, and LabelsChanged does
    // the same for the widest row.
    item->nLabelWidth = -1;
    st.LabelsChanged();
  }
  if (pItem->mask & TVIF_PARAM) item->lParam = pItem->lParam;
  if (pItem->mask & TVIF_STATE) {
    if (pItem->stateMask & TVIS_EXPANDED) {
      // Expansion set this way sends no notices and leaves bExpandedOnce alone, so the next
      // TVM_EXPAND that changes the item may still be announced as the first.
      item->bExpanded = (pItem->state & TVIS_EXPANDED) != 0;
      st.RowsChanged();
    }
    if (pItem->stateMask & TVIS_EXPANDEDONCE) item->bExpandedOnce = (pItem->state & TVIS_EXPANDEDONCE) != 0;
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

// wParam TRUE: the label only; the item's handle comes in the rectangle.
LRESULT ItemRect(HWND hwnd, TreeViewState& st, WPARAM bTextOnly, RECT* pRect) {
  if (!pRect) return FALSE;
  HTREEITEM h = nullptr;
  // On entry the rectangle's first bytes hold the item's handle, so it must be read before the
  // result overwrites them. Copying the bytes avoids reading a RECT through a handle pointer.
  std::memcpy(&h, pRect, sizeof h);
  TreeItemId id = IdOf(h);
  int row = TreeViewRowOf(st, id);
  if (row < 0) return FALSE;
  TreeViewGeometry g = TreeViewLayout(hwnd, st);
  // Relative to the first row in view: row 7 with nTop 5 and rows 20 high starts 40 below the top.
  // A row scrolled out gets a rectangle outside rcRows, not a failure.
  int top = g.rcRows.top + (row - st.scroll.nTop) * g.nRowHeight;
  int left = TreeViewLabelLeft(hwnd, g, TreeViewRows(st)[static_cast<size_t>(row)].nDepth);
  *pRect = bTextOnly ? RECT{left, top, left + TreeViewLabelWidth(st, *st.Find(id)), top + g.nRowHeight}
                     : RECT{g.rcRows.left, top, g.rcRows.right, top + g.nRowHeight};
  return TRUE;
}

LRESULT HitTest(HWND hwnd, TreeViewState& st, TVHITTESTINFO* pInfo) {
  if (!pInfo) return 0;
  pInfo->hItem = HandleOf(TreeViewHitTest(hwnd, st, pInfo->pt, &pInfo->flags));
  return reinterpret_cast<LRESULT>(pInfo->hItem);
}

}  // namespace

bool TreeViewSelect(HWND hwnd, TreeViewState& st, TreeItemId id, UINT nAction) {
  if (id && !st.Find(id)) return false;
  if (id == st.selected) return true;
  // Both snapshots are taken before the change, since the old item may be gone by the time
  // TVN_SELCHANGED needs it.
  TVITEMW oldItem = Describe(st, st.selected), newItem = Describe(st, id);
  if (NotifyTree(hwnd, TVN_SELCHANGINGW, nAction, oldItem, newItem) || st.bGone) return false;
  // The parent may have deleted the item while it handled the notice.
  if (id && !st.Find(id)) return false;
  st.selected = id;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (id) TreeViewReveal(hwnd, st, id);
  // The snapshot dates from when the item was still selected, so the bit is removed to show its
  // state after the change.
  oldItem.state &= ~TVIS_SELECTED;
  NotifyTree(hwnd, TVN_SELCHANGEDW, nAction, oldItem, Describe(st, id));
  return true;
}

bool TreeViewExpand(HWND hwnd, TreeViewState& st, TreeItemId id, UINT nCode, bool bByUser) {
  TreeViewItem* item = st.Find(id);
  if (!item) return false;
  // The low two bits carry the action; other flags in nCode are ignored.
  UINT code = nCode & 3;
  if (code == TVE_TOGGLE) code = item->bExpanded ? TVE_COLLAPSE : TVE_EXPAND;
  if (code != TVE_EXPAND && code != TVE_COLLAPSE) return false;
  bool expand = code == TVE_EXPAND;
  // An item without children, or one already in the wanted state, is turned down before any notice
  // is sent.
  if (item->children.empty() || item->bExpanded == expand) return false;
  bool announce = bByUser || !item->bExpandedOnce;
  if (announce && (NotifyTree(hwnd, TVN_ITEMEXPANDINGW, code, TVITEMW{}, Describe(st, id)) || st.bGone)) return false;
  item = st.Find(id);  // the parent may have rebuilt the children meanwhile
  if (!item) return false;
  item->bExpanded = expand;
  if (expand) item->bExpandedOnce = true;
  st.RowsChanged();
  InvalidateRect(hwnd, nullptr, TRUE);
  // A selection inside the collapsed branch would have no row any more, so it moves up to the
  // collapsed item. A selection elsewhere, or none, stays.
  if (!expand && st.selected != id && IsWithin(st, st.selected, id)) TreeViewSelect(hwnd, st, id, TVC_UNKNOWN);
  if (announce && !st.bGone) NotifyTree(hwnd, TVN_ITEMEXPANDEDW, code, TVITEMW{}, Describe(st, id));
  return true;
}

void TreeViewReveal(HWND hwnd, TreeViewState& st, TreeItemId id) {
  TreeViewItem* item = st.Find(id);
  if (!item) return;
  // Ancestors are opened without notices and without setting bExpandedOnce. Rows are invalidated
  // only when one was really closed.
  for (TreeViewItem* p = st.Find(item->parent); p; p = st.Find(p->parent))
    if (!p->bExpanded) {
      p->bExpanded = true;
      st.RowsChanged();
    }
  // The scroll range has to match the newly opened rows before the position is moved.
  TreeViewLayout(hwnd, st);
  int row = TreeViewRowOf(st, id);
  if (row >= 0 && st.scroll.Reveal(row)) InvalidateRect(hwnd, nullptr, TRUE);
}

bool TreeViewData(HWND hwnd, TreeViewState& st, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Several messages carry a handle in lParam. For those that carry a pointer, h is not used.
  auto h = reinterpret_cast<HTREEITEM>(lParam);
  switch (msg) {
    case TVM_INSERTITEMW: *pResult = Insert(hwnd, st, reinterpret_cast<TVINSERTSTRUCTW*>(lParam)); return true;
    case TVM_DELETEITEM: *pResult = Delete(hwnd, st, h); return true;
    case TVM_EXPAND: *pResult = TreeViewExpand(hwnd, st, IdOf(h), static_cast<UINT>(wParam), false); return true;
    case TVM_GETNEXTITEM: *pResult = GetNext(hwnd, st, wParam, h); return true;
    // Only TVGN_CARET is handled; other codes return FALSE. The root handle clears the selection.
    case TVM_SELECTITEM:
      *pResult = wParam == TVGN_CARET && TreeViewSelect(hwnd, st, IsRootHandle(h) ? 0 : IdOf(h), TVC_UNKNOWN);
      return true;
    case TVM_GETITEMW: *pResult = GetItem(st, reinterpret_cast<TVITEMW*>(lParam)); return true;
    case TVM_SETITEMW: *pResult = SetItem(hwnd, st, reinterpret_cast<TVITEMW*>(lParam)); return true;
    case TVM_GETVISIBLECOUNT:
      // nPage is refreshed by layout, so it must run first.
      TreeViewLayout(hwnd, st);
      *pResult = st.scroll.nPage;
      return true;
    case TVM_GETCOUNT: *pResult = static_cast<LRESULT>(st.items.size()); return true;
    // Here the handle comes in wParam and the mask of wanted state bits in lParam.
    case TVM_GETITEMSTATE: {
      TreeItemId id = IdOf(reinterpret_cast<HTREEITEM>(wParam));
      *pResult = st.Find(id) ? Describe(st, id).state & static_cast<UINT>(lParam) : 0;
      return true;
    }
    case TVM_ENSUREVISIBLE:
      *pResult = st.Find(IdOf(h)) != nullptr;
      TreeViewReveal(hwnd, st, IdOf(h));
      return true;
    case TVM_GETITEMRECT: *pResult = ItemRect(hwnd, st, wParam, reinterpret_cast<RECT*>(lParam)); return true;
    case TVM_HITTEST: *pResult = HitTest(hwnd, st, reinterpret_cast<TVHITTESTINFO*>(lParam)); return true;
    default: return false;
  }
}

}  // namespace kiv::platform::controls
