// The sharing of a splitter's or a stack's length against the plain walk it
// must agree with: after the shortage cycles, pin the first relative child
// below its minimum, share again, and walk again from the first child, until
// none is below; then every other relative child takes its share. Both ways
// of sharing, on generated lines with fixed and relative children, weights
// of 0, minimums above the share, and lines too short for their children.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "layout/line/KivLayoutLineShare.h"

namespace kiv::test {
namespace {

using Kiv::UX::UI::Layout::ELayoutLineShare;
using Kiv::UX::UI::Layout::SLayoutLineLength;

std::vector<int64_t> WalkedLengths(std::vector<SLayoutLineLength> lengths, int64_t nTotal, int64_t nBorders,
                                   ELayoutLineShare eShare) {
  std::vector<size_t> relative;
  std::deque<size_t> fixed;
  int64_t nWeights = 0, nRelativeMin = 0, nFixed = 0, nPinned = 0;
  for (size_t i = 0; i < lengths.size(); ++i) {
    lengths[i].nNewLength = lengths[i].nLength;
    if (lengths[i].bFixed) {
      fixed.push_back(i);
      nFixed += lengths[i].nLength;
    } else {
      relative.push_back(i);
      nWeights += lengths[i].nWeight;
      nRelativeMin += lengths[i].nMinLength;
    }
  }
  auto pin = [&](size_t i) {
    lengths[i].nNewLength = lengths[i].nMinLength;
    nPinned += lengths[i].nMinLength;
    nRelativeMin -= lengths[i].nMinLength;
    nWeights -= lengths[i].nWeight;
  };
  if (!fixed.empty() && nTotal < nPinned + nRelativeMin + nFixed + nBorders) {
    do {
      for (size_t i : relative) pin(i);
      relative.assign(1, fixed.front());
      fixed.pop_front();
      nRelativeMin += lengths[relative[0]].nMinLength;
      nWeights += lengths[relative[0]].nWeight;
      nFixed -= lengths[relative[0]].nLength;
    } while (!fixed.empty() && nTotal <= nPinned + nRelativeMin + nFixed + nBorders);
  }
  for (bool bPinned = true; bPinned;) {
    const int64_t nFree = nTotal - nPinned - nFixed - nBorders;
    const bool bRatio = eShare == ELayoutLineShare::Ratio;
    const bool bShared = bRatio ? nWeights != 0 && nTotal - nPinned - nFixed != 0 : nWeights != 0 && nFree != 0;
    const int64_t nUnit = !bRatio && bShared ? nFree / nWeights : 0;
    auto lengthOf = [&](const SLayoutLineLength& l) -> int64_t {
      if (!bRatio) return l.nWeight * nUnit;
      return bShared ? static_cast<int64_t>(static_cast<__int128>(l.nWeight) * nFree / nWeights) : 0;
    };
    auto below = [&](const SLayoutLineLength& l) {
      if (!bRatio) return l.nMinLength > l.nWeight * nUnit;
      if (!bShared) return l.nMinLength > 0;
      return static_cast<__int128>(l.nMinLength) * nWeights > static_cast<__int128>(l.nWeight) * nFree;
    };
    bPinned = false;
    for (auto it = relative.begin(); it != relative.end(); ++it) {
      if (!below(lengths[*it])) {
        lengths[*it].nNewLength = lengthOf(lengths[*it]);
        continue;
      }
      pin(*it);
      relative.erase(it);
      bPinned = true;
      break;
    }
  }
  std::vector<int64_t> result;
  for (const auto& l : lengths) result.push_back(l.nNewLength);
  return result;
}

TEST(LayoutLineShare, AgreesWithTheWalkFromTheFirstChildAfterEveryPin) {
  unsigned nSeed = 7;
  auto next = [&nSeed](int nRange) {
    nSeed = nSeed * 1103515245u + 12345u;
    return static_cast<int64_t>((nSeed >> 16) % static_cast<unsigned>(nRange));
  };
  for (int nCase = 0; nCase < 3000; ++nCase) {
    const ELayoutLineShare eShare = nCase % 2 ? ELayoutLineShare::Ratio : ELayoutLineShare::Unit;
    std::vector<SLayoutLineLength> lengths(static_cast<size_t>(1 + next(30)));
    int64_t nSum = 0;
    for (auto& l : lengths) {
      l.nLength = next(30);
      l.nMinLength = next(4) == 0 ? 0 : next(25);
      // A stack's weights are small counts; a splitter's are lengths.
      l.nWeight = eShare == ELayoutLineShare::Unit ? 1 + next(4) : next(40);
      if (next(8) == 0) l.nWeight = 0;
      l.bFixed = next(3) == 0;
      nSum += l.nLength + l.nMinLength;
    }
    const int64_t nBorders = next(3) * static_cast<int64_t>(lengths.size() - 1);
    const int64_t nTotal = next(static_cast<int>(nSum + nBorders + 20));
    std::vector<SLayoutLineLength> shared = lengths;
    Kiv::UX::UI::Layout::ShareLayoutLine(&shared, nTotal, nBorders, eShare);
    std::vector<int64_t> result;
    for (const auto& l : shared) result.push_back(l.nNewLength);
    ASSERT_EQ(result, WalkedLengths(lengths, nTotal, nBorders, eShare))
        << "case " << nCase << ", total " << nTotal << ", borders " << nBorders;
  }
}

}  // namespace
}  // namespace kiv::test
