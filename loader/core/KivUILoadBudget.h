#pragma once
// What one load may spend, counted across its included and partial files and
// the template bodies it reflects: every limit of a load is here. Each file's
// nesting is checked before it is parsed, but files and templates chain:
// sixteen partial files of 250 levels would build a 4,000-deep tree
// recursively, templates whose bodies hold two panels of the next grow
// without end, and a small file that names one large file a thousand times
// would read, decode and copy it a thousand times. The budget also holds what
// the load has already read once, so that it is not read again: the parsed
// included and partial files and the decoded images.
//
// A load is whole or refused: the first refusal of any limit writes the one
// record naming it, nothing more is created, and the load fails.
//
// There is no budget argument to pass down: the outermost budget made on a
// thread begins a load and is found through a thread_local; every budget made
// while it lives joins it, so nested loaders and reflections share one set of
// counters and caches, and they end with it.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/base/Types.h"
#include "platform/str/StringT.h"
#include "platform/xml/XmlLimits.h"

class TiXmlDocument;
class TiXmlNode;

namespace Kiv::UX::UI::Bitmap {
class IKivImageStream;
}  // namespace Kiv::UX::UI::Bitmap

namespace Kiv::UX::UI::Panel {

class CKivUILoadBudget {
 public:
  // The panel tree is no deeper than one file may nest, with room on the
  // stack for what later walks it recursively (layout, composition,
  // release). Partial files and reflections nest inside it: each enters at
  // least one level, so this one depth bounds theirs too.
  static constexpr size_t kMaxPanelDepth = kiv::platform::kMaxXmlNestingDepth;
  // Panel elements read (the 200,000 siblings of a large form fit). Every
  // reflection and partial file creates at least one, so this bounds them.
  static constexpr size_t kMaxPanels = 262144;
  // Partial files read (a file named again counts again): each is a loader
  // of its own, so a file naming the next twice is ended well before the
  // panels are.
  static constexpr size_t kMaxPartialFiles = 4096;
  // Resource and scenario list files included, also by partial files.
  static constexpr size_t kMaxIncludedFiles = 1024;
  // Text the load copies beyond the definition: the bytes of each included
  // and partial file once, however often it is named, and the names, values
  // and texts that every later use of it and every reflected template body
  // converts afresh (the definition file itself has a cap of its own).
  static constexpr size_t kMaxRepeatedTextBytes = size_t{64} << 20;
  // What the parser builds is counted before it parses, for the load as a
  // whole (the parsed files are kept while it lasts), by what a panel may
  // hold: the richest ordinary one, a button in its layout item with a state
  // list of four states of two properties, is 15 elements and about 40
  // nodes, and as many of them as the load may read panels are parsed.
  static constexpr size_t kNodesPerPanel = 48;
  static constexpr size_t kElementsPerPanel = 16;
  // Nodes of one document, the definition or an included or partial file,
  // refused by the scan in front of the parser.
  static constexpr size_t kMaxDocumentNodes = kMaxPanels * kNodesPerPanel;
  // Nodes and elements the load parses, of every file together. The parser
  // builds 128 bytes of tree for an attribute or a text and 224 for an
  // element, so the two keep a load's trees under 2 GB: less than the
  // panels of the richest shape take at the panel budget.
  static constexpr size_t kMaxParsedNodes = kMaxDocumentNodes;
  static constexpr size_t kMaxParsedElements = kMaxPanels * kElementsPerPanel;
  // Empty elements the load parses. Without attributes or content, one makes
  // at most a panel or an animation of every default, or an empty list, and
  // such elements take the most tree for their text (224 bytes for the four
  // of "<a/>"). Three a panel let the panel budget through as bare panels
  // beside as many bare animations, and refuse sixteen included files of
  // 1 MiB of "<a/>" before the fourth is parsed.
  static constexpr size_t kEmptyElementsPerPanel = 3;
  static constexpr size_t kMaxEmptyElements = kMaxPanels * kEmptyElementsPerPanel;
  // Attributes of one element. The parser compares each with all before it
  // on its element, so an element's time grows with the square of its
  // attributes: at 255 each takes 1.7 us instead of 0.3, and sixteen files
  // of 765 such elements take five seconds. No element reads more than
  // about thirty; at 64 an attribute takes at most about 0.7 us, and the
  // parse stays linear in its nodes.
  static constexpr size_t kMaxAttributes = 64;
  // The limits of the scan in front of the parser, for every file of a load.
  static constexpr kiv::platform::SXmlLimits kDocumentLimits{.nMaxAttributes = kMaxAttributes,
                                                             .nMaxNodes = kMaxDocumentNodes};
  // Nodes of files parsed earlier that are applied again: what the later
  // uses of one file cost instead of its bytes.
  static constexpr size_t kMaxReappliedNodes = size_t{8} << 20;
  // Pixels decoded from image files (each image file is decoded once a load).
  static constexpr size_t kMaxImageBytes = size_t{512} << 20;

  enum class EKind {
    Panel,
    PartialFile,
    IncludedFile,
    RepeatedText,
    ParsedNodes,
    ParsedElements,
    EmptyElements,
    ReappliedNodes,
    ImageBytes,
    Count
  };

  CKivUILoadBudget();
  ~CKivUILoadBudget();
  CKivUILoadBudget(const CKivUILoadBudget&) = delete;
  CKivUILoadBudget& operator=(const CKivUILoadBudget&) = delete;

  // True when nAmount more of the kind fits, taking nothing: what a step
  // will spend, counted before it is made. Otherwise the kind is refused, as
  // Spend refuses it.
  bool Affords(EKind eKind, size_t nAmount, const WCHAR* pszFunction);
  // Takes nAmount of the kind. Past the limit it is refused: the first
  // refusal of the kind in the load writes the one record naming the limit
  // (in the name of pszFunction), later ones are silent.
  bool Spend(EKind eKind, size_t nAmount, const WCHAR* pszFunction);
  // True once the kind has been refused in this load.
  bool IsSpent(EKind eKind) const;
  // True once any limit of the load has been refused, the panel depth among
  // them: the load is then refused as a whole.
  bool IsSpent() const;
  // True for the budget that began the load: where a refusal nested loaders
  // passed over turns into the load's failure.
  bool BeginsTheLoad() const { return m_bOwner; }
  // The limit of the kind on this thread: the one above, unless a
  // CLimitOverride lowers it.
  static size_t Limit(EKind eKind);
  // How much of the kind the load has taken so far.
  size_t Taken(EKind eKind) const;
  // Takes what the parser will build of one document, as the scan in front
  // of it counted: its nodes, elements and empty elements. False once one of
  // them is refused, with the one record naming it.
  bool SpendParse(const kiv::platform::SXmlCounts& counts, const WCHAR* pszFunction);

  // Sets one kind's limit (not zero) for the loads on this thread while it
  // lives, so that tests reach a byte limit with kilobytes, not megabytes.
  class CLimitOverride {
   public:
    CLimitOverride(EKind eKind, size_t nLimit);
    ~CLimitOverride();
    CLimitOverride(const CLimitOverride&) = delete;
    CLimitOverride& operator=(const CLimitOverride&) = delete;

   private:
    EKind m_eKind;
    size_t m_nPrevious;
  };

  // The stream a file decoded earlier in this load, or null.
  std::shared_ptr<Bitmap::IKivImageStream> DecodedImage(const CStringW& sCanonicalPath) const;
  void RememberImage(const CStringW& sCanonicalPath, std::shared_ptr<Bitmap::IKivImageStream> pImage);

  // A file parsed earlier in this load and the nodes it holds, or null: an
  // included or partial file named again is read, parsed and counted once.
  struct SParsedFile {
    std::shared_ptr<TiXmlDocument> pDocument;
    size_t nNodes = 0;
    size_t nTextBytes = 0;  // of TextBytes(), what each later use converts again
  };
  // The names, values and texts under the node, counted without recursion.
  static size_t TextBytes(const TiXmlNode& node);
  SParsedFile ParsedFile(const CStringW& sCanonicalPath) const;
  void RememberFile(const CStringW& sCanonicalPath, SParsedFile file);

  // One level of the panel tree while it is being read; refused (and not
  // entered) at kMaxPanelDepth, which refuses the load.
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

  // A partial file or template being read. One that is already being read
  // includes itself, directly or through others, and would recurse until
  // the depth ends it: it is not entered.
  class CReading {
   public:
    CReading(CKivUILoadBudget& budget, const void* pIdentity);
    ~CReading();
    CReading(const CReading&) = delete;
    CReading& operator=(const CReading&) = delete;
    bool IsEntered() const { return m_bEntered; }

   private:
    CKivUILoadBudget& m_Budget;
    bool m_bEntered;
  };
  // True while the file or template of the identity is being read.
  bool IsReading(const void* pIdentity) const;
  // The identity of a partial file, by its canonical path: its entry among
  // the parsed files.
  const void* FileIdentity(const CStringW& sCanonicalPath);

 private:
  struct SCounters {
    size_t nTaken[static_cast<size_t>(EKind::Count)] = {};
    bool bRefused[static_cast<size_t>(EKind::Count)] = {};
    bool bAnyRefused = false;
    size_t nDepth = 0;
    std::vector<const void*> vecReading;
    std::map<CStringW, std::shared_ptr<Bitmap::IKivImageStream>> mapImages;  // canonical path to stream
    std::map<CStringW, SParsedFile> mapFiles;  // canonical path to document (null until it is parsed)
  };

  SCounters m_Own;
  SCounters* m_pCounters;
  bool m_bOwner;
};

}  // namespace Kiv::UX::UI::Panel
