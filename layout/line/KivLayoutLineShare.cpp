// The shortage cycles and the sharing walk of a splitter's or a stack's pass.
#include "layout/line/KivLayoutLineShare.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace Kiv::UX::UI::Layout {

using std::size_t;

namespace {

struct SLineState {
  std::vector<SLayoutLineLength>& lengths;
  std::vector<size_t> relative;  // the children that share the free length, in list order
  std::deque<size_t> fixed;      // the fixed children that still keep their length, in list order
  int64_t nWeights = 0;          // the weights of the relative children not pinned
  int64_t nRelativeMin = 0;      // the minimums of the relative children not pinned
  int64_t nFixed = 0;            // the lengths of the fixed children that still keep theirs
  int64_t nPinned = 0;           // the minimums of the children pinned at their minimum
};

void PinAtMinimum(SLineState& s, size_t i) {
  SLayoutLineLength& l = s.lengths[i];
  l.nNewLength = l.nMinLength;
  s.nPinned += l.nMinLength;
  s.nRelativeMin -= l.nMinLength;
  s.nWeights -= l.nWeight;
}

// Every relative child pinned, then the first fixed one made relative.
void RunShortageCycle(SLineState& s) {
  for (size_t i : s.relative) PinAtMinimum(s, i);
  s.relative.clear();
  const size_t i = s.fixed.front();
  s.fixed.pop_front();
  s.relative.push_back(i);
  s.nRelativeMin += s.lengths[i].nMinLength;
  s.nWeights += s.lengths[i].nWeight;
  s.nFixed -= s.lengths[i].nLength;
}

void RunShortage(SLineState& s, int64_t nTotal, int64_t nBorders) {
  if (s.fixed.empty() || nTotal >= s.nPinned + s.nRelativeMin + s.nFixed + nBorders) return;
  do RunShortageCycle(s);
  while (!s.fixed.empty() && nTotal <= s.nPinned + s.nRelativeMin + s.nFixed + nBorders);
}

// The length a weight earns at the current free length; false when the
// child's minimum exceeds it. The splitter's share weight x free / W is taken
// as one exact quotient (in 128 bits, truncated toward zero), so that weights
// summing to W fill a free length that W divides, which a fractional ratio
// misses by one pixel (406 / 100 x 100 is 405.99...).
struct SShare {
  ELayoutLineShare eShare;
  int64_t nFree = 0;
  int64_t nWeights = 0;  // 0 when nothing is shared
  int64_t nUnit = 0;

  void Recompute(const SLineState& s, int64_t nTotal, int64_t nBorders) {
    nFree = nTotal - s.nPinned - s.nFixed - nBorders;
    nWeights = 0;
    nUnit = 0;
    if (eShare == ELayoutLineShare::Ratio && s.nWeights != 0 && nTotal - s.nPinned - s.nFixed != 0)
      nWeights = s.nWeights;
    if (eShare == ELayoutLineShare::Unit && s.nWeights != 0 && nFree != 0) nUnit = nFree / s.nWeights;
  }
  // weight x free and W, signed so that the divisor is positive.
  struct SQuotient {
    __int128 nNumerator;
    __int128 nDenominator;
  };
  SQuotient RatioOf(const SLayoutLineLength& l) const {
    const __int128 nProduct = static_cast<__int128>(l.nWeight) * nFree;
    if (nWeights < 0) return {-nProduct, -static_cast<__int128>(nWeights)};
    return {nProduct, nWeights};
  }
  bool BelowMinimum(const SLayoutLineLength& l) const {
    if (eShare == ELayoutLineShare::Unit) return l.nMinLength > l.nWeight * nUnit;
    if (nWeights == 0) return l.nMinLength > 0;
    const SQuotient q = RatioOf(l);
    return static_cast<__int128>(l.nMinLength) * q.nDenominator > q.nNumerator;
  }
  int64_t LengthOf(const SLayoutLineLength& l) const {
    if (eShare == ELayoutLineShare::Unit) return l.nWeight * nUnit;
    if (nWeights == 0) return 0;
    const SQuotient q = RatioOf(l);
    return static_cast<int64_t>(q.nNumerator / q.nDenominator);
  }
};

// Pins the first child below its minimum; false when none is. Each call
// walks the children from the first again: the walk for any weights.
bool PinFirstBelowMinimum(SLineState& s, const SShare& share) {
  for (auto it = s.relative.begin(); it != s.relative.end(); ++it) {
    if (!share.BelowMinimum(s.lengths[*it])) {
      s.lengths[*it].nNewLength = share.LengthOf(s.lengths[*it]);
      continue;
    }
    PinAtMinimum(s, *it);
    s.relative.erase(it);
    return true;
  }
  return false;
}

// A fraction with a positive denominator, or an end of the line of them.
struct SFraction {
  enum EKind { kBelowAll, kFinite, kAboveAll } eKind = kBelowAll;
  __int128 nNumerator = 0;
  __int128 nDenominator = 1;

  bool Exceeds(const SFraction& o) const {
    if (eKind != kFinite || o.eKind != kFinite) return eKind > o.eKind;
    return nNumerator * o.nDenominator > o.nNumerator * nDenominator;
  }
};

// With no negative weight, a child is below its minimum exactly when its
// minimum over its weight exceeds the share of one unit of weight (a child
// of weight 0 whenever its minimum is above 0).
SFraction ThresholdOf(const SLayoutLineLength& l) {
  if (l.nWeight == 0) return {l.nMinLength > 0 ? SFraction::kAboveAll : SFraction::kBelowAll};
  return {SFraction::kFinite, l.nMinLength, l.nWeight};
}

// The children's thresholds sit in a tree of maximums in list order, so
// that the first child below its minimum is found, and pinned, in a
// logarithmic number of steps however the share moves between two pins.
class CBelowMinimumTree {
 public:
  explicit CBelowMinimumTree(const SLineState& s) : m_nLeaves(1) {
    while (m_nLeaves < s.relative.size()) m_nLeaves *= 2;
    m_Nodes.resize(2 * m_nLeaves);
    for (size_t i = 0; i < s.relative.size(); ++i) m_Nodes[m_nLeaves + i] = ThresholdOf(s.lengths[s.relative[i]]);
    for (size_t n = m_nLeaves - 1; n > 0; --n) m_Nodes[n] = Larger(m_Nodes[2 * n], m_Nodes[2 * n + 1]);
  }

  // The first position in the relative list below its minimum at the share; false when none is.
  bool FindFirst(const SFraction& share, size_t* pnPosition) const {
    if (!m_Nodes[1].Exceeds(share)) return false;
    size_t n = 1;
    while (n < m_nLeaves) n = m_Nodes[2 * n].Exceeds(share) ? 2 * n : 2 * n + 1;
    *pnPosition = n - m_nLeaves;
    return true;
  }

  void Remove(size_t nPosition) {
    size_t n = m_nLeaves + nPosition;
    m_Nodes[n] = SFraction{};
    for (n /= 2; n > 0; n /= 2) m_Nodes[n] = Larger(m_Nodes[2 * n], m_Nodes[2 * n + 1]);
  }

 private:
  static const SFraction& Larger(const SFraction& a, const SFraction& b) { return b.Exceeds(a) ? b : a; }

  size_t m_nLeaves;
  std::vector<SFraction> m_Nodes;
};

// The share of one unit of weight as BelowMinimum reads it.
SFraction ShareOf(const SShare& share) {
  if (share.eShare == ELayoutLineShare::Unit) return {SFraction::kFinite, share.nUnit, 1};
  if (share.nWeights == 0) return {SFraction::kFinite, 0, 1};
  if (share.nWeights < 0)
    return {SFraction::kFinite, -static_cast<__int128>(share.nFree), -static_cast<__int128>(share.nWeights)};
  return {SFraction::kFinite, share.nFree, share.nWeights};
}

// The children pinned one after another as PinFirstBelowMinimum pins them,
// then every other relative child at the share that is left.
void PinBelowMinimum(SLineState& s, SShare& share, int64_t nTotal, int64_t nBorders) {
  share.Recompute(s, nTotal, nBorders);
  // Most passes, a resize among them, pin nothing: one walk tells, and only
  // a pass that pins builds the tree.
  const SFraction first = ShareOf(share);
  std::vector<bool> pinned;
  if (std::any_of(s.relative.begin(), s.relative.end(),
                  [&](size_t i) { return ThresholdOf(s.lengths[i]).Exceeds(first); })) {
    CBelowMinimumTree tree(s);
    pinned.assign(s.relative.size(), false);
    for (size_t nPosition = 0; tree.FindFirst(ShareOf(share), &nPosition);) {
      PinAtMinimum(s, s.relative[nPosition]);
      pinned[nPosition] = true;
      tree.Remove(nPosition);
      share.Recompute(s, nTotal, nBorders);
    }
  }
  for (size_t i = 0; i < s.relative.size(); ++i)
    if (pinned.empty() || !pinned[i]) s.lengths[s.relative[i]].nNewLength = share.LengthOf(s.lengths[s.relative[i]]);
}

}  // namespace

void ShareLayoutLine(std::vector<SLayoutLineLength>* pLengths, int64_t nTotal, int64_t nBorders,
                     ELayoutLineShare eShare) {
  SLineState s{*pLengths, {}, {}};
  for (size_t i = 0; i < pLengths->size(); ++i) {
    SLayoutLineLength& l = (*pLengths)[i];
    l.nNewLength = l.nLength;
    if (l.bFixed) {
      s.fixed.push_back(i);
      s.nFixed += l.nLength;
    } else {
      s.relative.push_back(i);
      s.nWeights += l.nWeight;
      s.nRelativeMin += l.nMinLength;
    }
  }
  RunShortage(s, nTotal, nBorders);
  SShare share{eShare};
  if (std::all_of(s.relative.begin(), s.relative.end(), [&s](size_t i) { return s.lengths[i].nWeight >= 0; })) {
    PinBelowMinimum(s, share, nTotal, nBorders);
    return;
  }
  do share.Recompute(s, nTotal, nBorders);
  while (PinFirstBelowMinimum(s, share));
}

}  // namespace Kiv::UX::UI::Layout
