#include "testapp/dialog/TestKivUIDlg.h"

#include "diagnostics/KivMethod.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/res/Resource.h"
#include "testapp/app/FirstFrameReport.h"
#include "testapp/app/ScreenshotTimer.h"
#include "testapp/dialog/AboutDlg.h"
#include "testapp/resources/Resource.h"
#include "testapp/resources/TestKivUIResources.h"

KIV_LOG_FILE(TestKivUI, "TestKivUIDlg");

using Kiv::UX::UI::Panel::IKivUIPanelSystemFactory;

const UINT CTestKivUIDlg::m_umsgDelayDeleteWindowFramePanel =
    RegisterWindowMessageW(u"CTestKivUIDlg::m_umsgDelayDeleteWindowFramePanel");

CTestKivUIDlg::CTestKivUIDlg(CWnd* pParent)
    : CDialogEx((kiv::testapp::RegisterTestKivUIResources(), IDD), pParent),
      m_hIcon(::LoadIconW(nullptr, MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

CTestKivUIDlg::~CTestKivUIDlg() {
  // A dialog run modeless still has its window: let the frame detach itself
  // from it before the members that it reaches are released.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

BEGIN_MESSAGE_MAP(CTestKivUIDlg, CDialogEx)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_COMMAND(ID_FILE_OPEN_CONFIG, OnOpenFile)
ON_REGISTERED_MESSAGE(m_umsgDelayDeleteWindowFramePanel, OnDelayDeleteWindowFramePanel)
ON_COMMAND(ID_FILE_EXIT, OnExit)
ON_COMMAND(ID_HELP_VERSION, OnAbout)
ON_COMMAND(ID_VIEW_ANIMATION_MANAGER, OnShowAnimationManager)
ON_COMMAND(ID_VIEW_GLOBAL_STATE_MANAGER, OnShowStateManager)
ON_COMMAND(ID_VIEW_PANEL_MANAGER, OnShowPanelManager)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

BOOL CTestKivUIDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  AddAboutMenuItem();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  try {
    CreateSystemObject();
  } catch (const Kiv::CKivException&) {
    PostMessage(WM_CLOSE, 0, 0);
  }
  CreateInspectors();
  RunStartupOptions();
  return TRUE;
}

void CTestKivUIDlg::AddAboutMenuItem() {
  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (!pSysMenu) return;
  WCHAR szAbout[256] = {};
  if (::LoadStringW(nullptr, IDS_ABOUTBOX, szAbout, 256) <= 0) return;
  pSysMenu->AppendMenu(MF_SEPARATOR);
  pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, szAbout);
}

void CTestKivUIDlg::CreateSystemObject() {
  KIV_FUNCTION_NAMED(u"CTestKivUIDlg", u"CTestKivUIDlg::OnInitDialog");
  std::shared_ptr<IKivUIPanelSystemFactory> pUiFactory;
  KIV_ASSERT_HR(Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory(&pUiFactory),
                u"CreateKivUIPanelSystemFactory() failed.[0x%08X]");
  KIV_ASSERT_HR(pUiFactory->CreateSystemObject(&m_pSystemObject), u"pUiFactory->CreateSystemObject() failed.[0x%08X]");
}

void CTestKivUIDlg::CreateInspectors() {
  m_dlgAnimationManager.Create(CAnimationManagerDlg::IDD);
  m_dlgStateManager.Create(CStateManagerDlg::IDD);
  m_dlgPanelManager.Create(CPanelManagerDlg::IDD);
}

void CTestKivUIDlg::RunStartupOptions() {
  if (!m_startup.sFilePath.IsEmpty()) LoadFileQuietly(m_startup.sFilePath);
  if (m_startup.bFirstFrame) kiv::testapp::StartFirstFrameReport(m_hWnd);
  if (m_startup.nSeconds <= 0) return;
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pImageFactory;
  if (m_pSystemObject) m_pSystemObject->GetImageStreamFactory(&pImageFactory);
  kiv::testapp::StartScreenshotTimer(m_hWnd, m_startup.nSeconds, m_startup.sScreenshot, pImageFactory);
}

void CTestKivUIDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialogEx::OnSysCommand(nID, lParam);
  }
}

void CTestKivUIDlg::OnPaint() {
  if (IsIconic()) {
    PaintIcon();
  } else {
    CDialogEx::OnPaint();
  }
}

void CTestKivUIDlg::PaintIcon() {
  PAINTSTRUCT ps;
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  const int cxIcon = ::GetSystemMetrics(SM_CXICON);
  const int cyIcon = ::GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(&rect);
  const int x = (rect.right - rect.left - cxIcon + 1) / 2;
  const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
  ::DrawIcon(hdc, x, y, m_hIcon);
  ::EndPaint(m_hWnd, &ps);
}

HCURSOR CTestKivUIDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CTestKivUIDlg::OnExit() { PostMessage(WM_CLOSE, 0, 0); }

void CTestKivUIDlg::OnAbout() {
  CAboutDlg dlgAbout;
  dlgAbout.DoModal();
}

void CTestKivUIDlg::OnShowAnimationManager() { m_dlgAnimationManager.ShowWindow(SW_SHOWNA); }

void CTestKivUIDlg::OnShowStateManager() { m_dlgStateManager.ShowWindow(SW_SHOWNA); }

void CTestKivUIDlg::OnShowPanelManager() { m_dlgPanelManager.ShowWindow(SW_SHOWNA); }
