/*
 * Keeps the running totals of a load, decides whether a further step fits, and caches what has
 * been parsed or decoded. The first budget on a thread publishes its counters through a
 * thread-local pointer and later ones borrow them, so the first has to outlive the rest. Spend is
 * called ahead of the work it pays for, and a refusal is never taken back while the counters live.
 * Panel levels and files being read are tracked by scope guards that undo their own entry, which
 * relies on them ending in reverse order.
 */
#include "loader/core/KivUILoadBudget.h"

#include <tinyxml.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "bitmap/IKivImageStream.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Panel, "KivUIPanelLoader");

namespace Kiv::UX::UI::Panel {

namespace {

// Points at the SCounters of the budget that began the load, and is null between loads. It is
// untyped because that struct is private to the class and cannot be named here.
thread_local void* t_pCurrent = nullptr;

struct SLimit {
  size_t nLimit;
  const WCHAR* pszRecord;  // takes the limit
};

// Indexed by EKind, so the rows have to stand in the order of the enumerators. The assertion below
// checks only their number; two swapped rows would still compile.
constexpr SLimit kLimits[] = {
    {CKivUILoadBudget::kMaxPanels, u"the load reads more than %u panels."},
    {CKivUILoadBudget::kMaxPartialFiles, u"the load reads more than %u partial panel files."},
    {CKivUILoadBudget::kMaxIncludedFiles, u"the load includes more than %u resource and scenario list files."},
    {CKivUILoadBudget::kMaxRepeatedTextBytes,
     u"the load reads from other files or reflects more than %u bytes of text."},
    {CKivUILoadBudget::kMaxParsedNodes, u"the load parses more than %u nodes."},
    {CKivUILoadBudget::kMaxParsedElements, u"the load parses more than %u elements."},
    {CKivUILoadBudget::kMaxEmptyElements, u"the load parses more than %u empty elements."},
    {CKivUILoadBudget::kMaxReappliedNodes, u"the load applies again more than %u nodes of files it has read."},
    {CKivUILoadBudget::kMaxImageBytes, u"the load decodes more than %u bytes of images."},
};
static_assert(std::size(kLimits) == static_cast<size_t>(CKivUILoadBudget::EKind::Count));

// The limits in force on this thread; zero where the table's holds.
thread_local size_t t_nOverride[std::size(kLimits)] = {};

}  // namespace

// Both initializers read t_pCurrent before the body sets it, so they agree on who owns the load. A
// budget that joins leaves its own m_Own unused.
CKivUILoadBudget::CKivUILoadBudget()
    : m_pCounters(t_pCurrent ? static_cast<SCounters*>(t_pCurrent) : &m_Own), m_bOwner(!t_pCurrent) {
  if (m_bOwner) t_pCurrent = m_pCounters;
}

CKivUILoadBudget::~CKivUILoadBudget() {
  if (m_bOwner) t_pCurrent = nullptr;
}

bool CKivUILoadBudget::Spend(EKind eKind, size_t nAmount, const WCHAR* pszFunction) {
  KIV_REPORTS_AS(pszFunction);
  const auto i = static_cast<size_t>(eKind);
  size_t& nTaken = m_pCounters->nTaken[i];
  const size_t nLimit = Limit(eKind);
  // Comparing with the remainder avoids the overflow that nTaken + nAmount could have. The test of
  // nTaken comes first because an override can lower the limit below what is already taken, and
  // the subtraction would then wrap. With a limit of 100 and 90 taken, 10 more fits; 11 is refused
  // and leaves 90.
  if (!m_pCounters->bRefused[i] && nTaken <= nLimit && nAmount <= nLimit - nTaken) {
    nTaken += nAmount;
    return true;
  }
  if (m_pCounters->bRefused[i]) return false;
  // Once refused, always refused: the load is refused as a whole.
  m_pCounters->bRefused[i] = true;
  m_pCounters->bAnyRefused = true;
  try {  // the record every refusal of the loader writes, without the throw

    KIV_ASSERT(false, E_FAIL, kLimits[i].pszRecord, static_cast<unsigned>(nLimit));
  } catch (const CKivException&) {
  }
  return false;
}

bool CKivUILoadBudget::Affords(EKind eKind, size_t nAmount, const WCHAR* pszFunction) {
  const auto i = static_cast<size_t>(eKind);
  const size_t nTaken = m_pCounters->nTaken[i];
  const size_t nLimit = Limit(eKind);
  if (!m_pCounters->bRefused[i] && nTaken <= nLimit && nAmount <= nLimit - nTaken) return true;
  // Spend repeats the test that has just failed, so it takes nothing here and only marks and
  // records the refusal.
  return Spend(eKind, nAmount, pszFunction);
}

bool CKivUILoadBudget::IsSpent(EKind eKind) const { return m_pCounters->bRefused[static_cast<size_t>(eKind)]; }

bool CKivUILoadBudget::IsSpent() const { return m_pCounters->bAnyRefused; }

size_t CKivUILoadBudget::Limit(EKind eKind) {
  const auto i = static_cast<size_t>(eKind);
  return t_nOverride[i] ? t_nOverride[i] : kLimits[i].nLimit;
}

// Remembers the override it replaces, not the table's limit, so overrides of one kind can nest as
// long as they end in reverse order.
CKivUILoadBudget::CLimitOverride::CLimitOverride(EKind eKind, size_t nLimit)
    : m_eKind(eKind), m_nPrevious(t_nOverride[static_cast<size_t>(eKind)]) {
  t_nOverride[static_cast<size_t>(eKind)] = nLimit;
}

CKivUILoadBudget::CLimitOverride::~CLimitOverride() { t_nOverride[static_cast<size_t>(m_eKind)] = m_nPrevious; }

size_t CKivUILoadBudget::Taken(EKind eKind) const { return m_pCounters->nTaken[static_cast<size_t>(eKind)]; }

// The chain stops at the first refusal, and what the earlier kinds took stays taken. By default
// the limits tested are 786,432 empty elements, 4,194,304 elements and 12,582,912 nodes.
bool CKivUILoadBudget::SpendParse(const kiv::platform::SXmlCounts& counts, const WCHAR* pszFunction) {
  // The narrowest count first, so that its record names what a document of
  // bare elements spends.
  return Spend(EKind::EmptyElements, counts.nEmptyElements, pszFunction) &&
         Spend(EKind::ParsedElements, counts.nElements, pszFunction) &&
         Spend(EKind::ParsedNodes, counts.nNodes, pszFunction);
}

std::shared_ptr<Bitmap::IKivImageStream> CKivUILoadBudget::DecodedImage(const CStringW& sCanonicalPath) const {
  const auto it = m_pCounters->mapImages.find(sCanonicalPath);
  return it == m_pCounters->mapImages.end() ? nullptr : it->second;
}

void CKivUILoadBudget::RememberImage(const CStringW& sCanonicalPath, std::shared_ptr<Bitmap::IKivImageStream> pImage) {
  m_pCounters->mapImages[sCanonicalPath] = std::move(pImage);
}

// An entry that FileIdentity made ahead of parsing is found here with a null document, so callers
// test pDocument, not whether an entry exists.
CKivUILoadBudget::SParsedFile CKivUILoadBudget::ParsedFile(const CStringW& sCanonicalPath) const {
  const auto it = m_pCounters->mapFiles.find(sCanonicalPath);
  return it == m_pCounters->mapFiles.end() ? SParsedFile{} : it->second;
}

// The node itself counts too: <a b="cd">ef</a> gives 1 for the element name, 1 and 2 for the
// attribute and 2 for the text, 6 in all. The order of the visits does not matter to a sum.
size_t CKivUILoadBudget::TextBytes(const TiXmlNode& node) {
  size_t nBytes = 0;
  std::vector<const TiXmlNode*> pending{&node};
  while (!pending.empty()) {
    const TiXmlNode* pNode = pending.back();
    pending.pop_back();
    nBytes += pNode->ValueStr().size();
    if (const TiXmlElement* pElement = pNode->ToElement())
      for (const TiXmlAttribute* pAttribute = pElement->FirstAttribute(); pAttribute; pAttribute = pAttribute->Next())
        nBytes += pAttribute->NameTStr().size() + pAttribute->ValueStr().size();
    for (const TiXmlNode* pChild = pNode->FirstChild(); pChild; pChild = pChild->NextSibling())
      pending.push_back(pChild);
  }
  return nBytes;
}

void CKivUILoadBudget::RememberFile(const CStringW& sCanonicalPath, SParsedFile file) {
  m_pCounters->mapFiles[sCanonicalPath] = std::move(file);
}

// No EKind stands for the depth, so a refusal here shows only in IsSpent() without an argument,
// and this constructor writes no record. A refused level is not counted, which is why the
// destructor checks m_bEntered before it counts down.
CKivUILoadBudget::CPanelLevel::CPanelLevel(CKivUILoadBudget& budget)
    : m_Budget(budget), m_bEntered(budget.m_pCounters->nDepth < kMaxPanelDepth) {
  if (m_bEntered)
    ++m_Budget.m_pCounters->nDepth;
  else
    m_Budget.m_pCounters->bAnyRefused = true;
}

CKivUILoadBudget::CPanelLevel::~CPanelLevel() {
  if (m_bEntered) --m_Budget.m_pCounters->nDepth;
}

// Adds an empty entry if the path is new. Map entries do not move when others are added, and
// RememberFile assigns into the same entry, so the address stays a valid identity for as long as
// the counters live.
const void* CKivUILoadBudget::FileIdentity(const CStringW& sCanonicalPath) {
  return &*m_pCounters->mapFiles.try_emplace(sCanonicalPath).first;
}

bool CKivUILoadBudget::IsReading(const void* pIdentity) const {
  const auto& reading = m_pCounters->vecReading;
  return std::find(reading.begin(), reading.end(), pIdentity) != reading.end();
}

CKivUILoadBudget::CReading::CReading(CKivUILoadBudget& budget, const void* pIdentity) : m_Budget(budget) {
  auto& reading = budget.m_pCounters->vecReading;
  m_bEntered = std::find(reading.begin(), reading.end(), pIdentity) == reading.end();
  if (m_bEntered) reading.push_back(pIdentity);
}

// Removes the last identity without looking at it, which is right only while readings end in
// reverse order.
CKivUILoadBudget::CReading::~CReading() {
  if (m_bEntered) m_Budget.m_pCounters->vecReading.pop_back();
}

}  // namespace Kiv::UX::UI::Panel
