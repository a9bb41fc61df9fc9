#pragma once
// What one load may build, counted across its partial panel files and the
// template bodies it reflects. Each file's nesting is checked before it is
// parsed, but files and templates chain: sixteen partial files of 250
// levels would build a 4,000-deep tree recursively, and templates whose
// bodies hold two panels of the next grow without end. The outermost
// budget made on a thread begins a load; every budget made while it lives
// joins it, so nested loaders and reflections share one set of counters.

#include <cstddef>

namespace Kiv::UX::UI::Panel {

class CKivUILoadBudget {
 public:
  // Deep enough for any single definition file, with room on the stack for
  // what later walks the tree recursively (layout, composition, release).
  static constexpr size_t kMaxPanelDepth = 256;
  // Panel elements read (the 200,000 siblings of a large form fit).
  static constexpr size_t kMaxPanels = 262144;
  // Reflections and partial files multiply (a body or file may name the next
  // twice); these end a doubling chain after a few thousand panels.
  static constexpr size_t kMaxTemplateReflections = 4096;
  static constexpr size_t kMaxPartialFiles = 256;

  enum class EKind { Panel, TemplateReflection, PartialFile, Count };
  enum class ETake {
    Taken,
    Refused,       // the budget is spent; this is the first refusal of its kind in the load
    RefusedAgain,  // refused again: recorded once is enough
  };

  CKivUILoadBudget();
  ~CKivUILoadBudget();
  CKivUILoadBudget(const CKivUILoadBudget&) = delete;
  CKivUILoadBudget& operator=(const CKivUILoadBudget&) = delete;

  ETake Take(EKind eKind);
  static size_t Limit(EKind eKind);
  // How many of the kind the load has taken so far.
  size_t Taken(EKind eKind) const;

  // One level of the panel tree while it is being read; refused (and not
  // entered) at kMaxPanelDepth.
  class CPanelLevel {
   public:
    explicit CPanelLevel(CKivUILoadBudget& budget);
    ~CPanelLevel();
    CPanelLevel(const CPanelLevel&) = delete;
    CPanelLevel& operator=(const CPanelLevel&) = delete;
    bool IsEntered() const { return m_bEntered; }

   private:
    CKivUILoadBudget& m_Budget;
    bool m_bEntered;
  };

 private:
  struct SCounters {
    size_t nTaken[static_cast<size_t>(EKind::Count)] = {};
    bool bRefused[static_cast<size_t>(EKind::Count)] = {};
    size_t nDepth = 0;
  };

  SCounters m_Own;
  SCounters* m_pCounters;
  bool m_bOwner;
};

}  // namespace Kiv::UX::UI::Panel
