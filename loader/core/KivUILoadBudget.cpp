#include "loader/core/KivUILoadBudget.h"

#include <iterator>

namespace Kiv::UX::UI::Panel {

namespace {

thread_local void* t_pCurrent = nullptr;

constexpr size_t kLimits[] = {CKivUILoadBudget::kMaxPanels, CKivUILoadBudget::kMaxTemplateReflections,
                              CKivUILoadBudget::kMaxPartialFiles};
static_assert(std::size(kLimits) == static_cast<size_t>(CKivUILoadBudget::EKind::Count));

}  // namespace

CKivUILoadBudget::CKivUILoadBudget()
    : m_pCounters(t_pCurrent ? static_cast<SCounters*>(t_pCurrent) : &m_Own), m_bOwner(!t_pCurrent) {
  if (m_bOwner) t_pCurrent = m_pCounters;
}

CKivUILoadBudget::~CKivUILoadBudget() {
  if (m_bOwner) t_pCurrent = nullptr;
}

CKivUILoadBudget::ETake CKivUILoadBudget::Take(EKind eKind) {
  const auto i = static_cast<size_t>(eKind);
  if (m_pCounters->nTaken[i] < kLimits[i]) {
    ++m_pCounters->nTaken[i];
    return ETake::Taken;
  }
  if (m_pCounters->bRefused[i]) return ETake::RefusedAgain;
  m_pCounters->bRefused[i] = true;
  return ETake::Refused;
}

size_t CKivUILoadBudget::Limit(EKind eKind) { return kLimits[static_cast<size_t>(eKind)]; }

size_t CKivUILoadBudget::Taken(EKind eKind) const { return m_pCounters->nTaken[static_cast<size_t>(eKind)]; }

CKivUILoadBudget::CPanelLevel::CPanelLevel(CKivUILoadBudget& budget)
    : m_Budget(budget), m_bEntered(budget.m_pCounters->nDepth < kMaxPanelDepth) {
  if (m_bEntered) ++m_Budget.m_pCounters->nDepth;
}

CKivUILoadBudget::CPanelLevel::~CPanelLevel() {
  if (m_bEntered) --m_Budget.m_pCounters->nDepth;
}

}  // namespace Kiv::UX::UI::Panel
