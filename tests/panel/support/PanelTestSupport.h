#pragma once
// What the panel tests share: a root system object made the way a host makes
// it, plain panels, recording event callbacks, a test control built on the
// control wrapper that records what reaches it, and the error-log records of
// a capture split into their fields.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIEventCallback.h"
#include "panel/IKivUIPanel.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/core/KivUIPanelT.h"
#include "panel/event/PanelEvents.h"
#include "tests/diagnostics/support/LogCapture.h"

namespace kiv::test {

using namespace Kiv::UX::UI::Panel;
using PanelPtr = std::shared_ptr<IKivUIPanel>;

// One error-log record: "[pid][line][file(function)] message".
struct SErrorRecord {
  std::string sFile;
  std::string sFunction;  // without "Kiv::UX::UI::Panel::"
  std::string sMessage;
  bool operator==(const SErrorRecord&) const = default;
};
std::vector<SErrorRecord> Records(const CLogCapture& capture);
std::ostream& operator<<(std::ostream& os, const SErrorRecord& record);

std::shared_ptr<IKivUIPanelSystemObject> MakeRootSystemObject();
// A plain panel from the system object, at the given rectangle.
PanelPtr MakePanel(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject, const char* psName = nullptr,
                   RECT rc = {0, 0, 1, 1});

// A shared journal: every recorder writes "<who>:<what>" lines into it.
using Journal = std::shared_ptr<std::vector<std::string>>;
inline Journal MakeJournal() { return std::make_shared<std::vector<std::string>>(); }

// Records every event as "<name>:<id>" and, when told, marks events of one
// id handled or fails.
class CRecordingCallback final : public IKivUIEventCallback {
 public:
  CRecordingCallback(Journal journal, std::string sName) : m_Journal(std::move(journal)), m_sName(std::move(sName)) {}

  HRESULT OnUIEvent(CPanelEvent* pEvent) override;

  int m_nHandleId = -1;  // the id whose events this callback marks handled
  HRESULT m_hrResult = S_OK;
  std::vector<IKivUIPanel*> m_Sources;
  std::vector<int> m_Ids;
  std::function<void(CPanelEvent*)> m_OnEvent;  // extra work inside the callback

 private:
  Journal m_Journal;
  std::string m_sName;
};

std::shared_ptr<CRecordingCallback> AddRecorder(const PanelPtr& pPanel, const Journal& journal,
                                                const std::string& sName);

// The test control's own interface: one operation of its own.
class ITestControl : public IKivUIPanel {
 public:
  virtual int GetControlValue() = 0;

 protected:
  ~ITestControl() = default;
};

// A control on the wrapper. It records the rectangles invalidated in it and
// the events that reach its NotifyEvent, then lets the inner panel go on.
class CTestControl : public CKivUIPanelT<ITestControl> {
 public:
  CTestControl(std::shared_ptr<IKivUIPanelSystemObject> pSystemObject, int nPanelId, Journal journal = nullptr,
               std::string sName = "control")
      : CKivUIPanelT(std::move(pSystemObject), nPanelId), m_Journal(std::move(journal)), m_sName(std::move(sName)) {}

  const char* GetClassName() override { return "CTestControl"; }
  int GetControlValue() override { return 7; }
  HRESULT InvalidateRect(const RECT* prc) override;
  HRESULT NotifyEvent(CPanelEvent* pEvent) override;
  HRESULT GetBackgroundImage(std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStream>* ppImage, RECT* prcImage,
                             RECT* prcClient) override;

  // The inner panel, which the control owns.
  const PanelPtr& Inner() const { return m_pInner; }

  std::vector<RECT> m_InvalidRects;
  HRESULT m_hrNotify = S_OK;   // NotifyEvent records, then fails with this code
  bool m_bBackground = false;  // GetBackgroundImage reports the two rectangles below
  RECT m_rcImage = {}, m_rcClient = {};

 private:
  Journal m_Journal;
  std::string m_sName;
};

std::shared_ptr<CTestControl> MakeControl(const std::shared_ptr<IKivUIPanelSystemObject>& pSystemObject,
                                          Journal journal = nullptr, std::string sName = "control",
                                          RECT rc = {0, 0, 1, 1});

}  // namespace kiv::test
