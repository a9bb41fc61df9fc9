// CKivLayoutPassScope: the generation counter of the running layout pass.
#include "layout/item/KivLayoutPassScope.h"

namespace Kiv::UX::UI::Layout {

namespace {

// Numbers layout passes per thread so that remembered limits expire by comparison, without a list
// of caches to clear. Nested scopes share the outermost one's generation. The counter is not reset
// between passes, so an old stamp does not match a later pass.
struct SPassState {
  uint64_t nCounter = 0;
  uint64_t nGeneration = 0;  // 0: no pass runs
  int nDepth = 0;
};

thread_local SPassState t_Pass;

}  // namespace

CKivLayoutPassScope::CKivLayoutPassScope() {
  if (t_Pass.nDepth++ == 0) t_Pass.nGeneration = ++t_Pass.nCounter;
}

CKivLayoutPassScope::~CKivLayoutPassScope() {
  if (--t_Pass.nDepth == 0) t_Pass.nGeneration = 0;
}

uint64_t CKivLayoutPassScope::Generation() { return t_Pass.nGeneration; }

void CKivLayoutPassScope::Invalidate() {
  // If generation 1 runs, this makes it 2, and limits stamped 1 no longer match.
  if (t_Pass.nDepth > 0) t_Pass.nGeneration = ++t_Pass.nCounter;
}

bool CKivLayoutMinMaxCache::Get(SIZE* pMin, SIZE* pMax) const {
  const uint64_t nGeneration = CKivLayoutPassScope::Generation();
  if (nGeneration == 0 || nGeneration != m_nGeneration) return false;
  *pMin = m_szMin;
  *pMax = m_szMax;
  return true;
}

void CKivLayoutMinMaxCache::Put(const SIZE& szMin, const SIZE& szMax) {
  m_nGeneration = CKivLayoutPassScope::Generation();
  m_szMin = szMin;
  m_szMax = szMax;
}

}  // namespace Kiv::UX::UI::Layout
