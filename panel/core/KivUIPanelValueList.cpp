/*
 * Walks a list in place with one scanner, which hands each value to a callback as pointer and
 * length. The callback of Split copies the value and returns false to go on; that of Contains
 * returns true on a match, which ends the walk early.
 */
#include "panel/core/KivUIPanelValueList.h"

#include <cstring>

namespace Kiv::UX::UI::Panel::ValueList {

namespace {

// Calls f(first, length) for each value of the list until f returns true.
template <typename F>
bool ForEachValue(const char* psList, F f) {
  if (!psList) return false;
  const char* p = psList;
  while (*p) {
    while (*p == ' ') ++p;
    const char* pEnd = p;
    while (*pEnd && *pEnd != ' ') ++pEnd;
    // Trailing spaces leave an empty run, which is dropped here: "a  b " gives a and b.
    if (pEnd != p && f(p, static_cast<int>(pEnd - p))) return true;
    p = pEnd;
  }
  return false;
}

}  // namespace

std::vector<CStringA> Split(const char* psList) {
  std::vector<CStringA> values;
  ForEachValue(psList, [&values](const char* p, int n) {
    values.emplace_back(p, n);
    return false;
  });
  return values;
}

bool Contains(const char* psList, const char* psValue) {
  if (!psValue) return false;
  const size_t nValue = std::strlen(psValue);
  return ForEachValue(psList, [psValue, nValue](const char* p, int n) {
    // Lengths are compared first, so "ab" does not match "abc", and an empty value matches
    // nothing.
    return static_cast<size_t>(n) == nValue && std::memcmp(p, psValue, nValue) == 0;
  });
}

}  // namespace Kiv::UX::UI::Panel::ValueList
