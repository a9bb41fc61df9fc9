// A window of plain panels built by code: coloured backgrounds, a
// half-transparent overlapped panel, and a panel that moves across the
// window and fades out and in again, in a loop.
//
//   kiv_sample_animated_panels [--screenshot <file.png> --seconds <n>]
//
// With --seconds the program ends by itself after n seconds; with
// --screenshot it saves the window as it shows then.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bitmap/IKivImageStreamFactory.h"
#include "bitmap/KivBlendInfo.h"
#include "panel/IKivUIPanelAnimationScenario.h"
#include "panel/IKivUIPanelFadeInOutAnimation.h"
#include "panel/IKivUIPanelMoveAnimation.h"
#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "panel/system/KivUIPanelSystemFactory.h"
#include "platform/Base.h"
#include "platform/Gdi.h"
#include "platform/Win.h"
#include "platform/com/DragDrop.h"
#include "testapp/support/Screenshot.h"

namespace {

using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Panel::ANIMATION_TRANSITION_FAST_TO_SLOW;
using Kiv::UX::UI::Panel::ANIMATION_TRANSITION_LINER;
using Kiv::UX::UI::Panel::ANIMATION_TRANSITION_SIN_CURVE;
using Kiv::UX::UI::Panel::CreateKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelAnimation;
using Kiv::UX::UI::Panel::IKivUIPanelAnimationScenario;
using Kiv::UX::UI::Panel::IKivUIPanelFadeInOutAnimation;
using Kiv::UX::UI::Panel::IKivUIPanelMoveAnimation;
using Kiv::UX::UI::Panel::IKivUIPanelSystemFactory;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;
using PanelPtr = std::shared_ptr<IKivUIPanel>;

constexpr UINT_PTR kEndTimerId = 1;
constexpr int kWidth = 640;
constexpr int kHeight = 400;

struct SOptions {
  const char* pszScreenshot = nullptr;
  int nSeconds = 0;  // 0: run until the window is closed
};

// What the window procedure needs at the end of the run.
struct SApp {
  SOptions options;
  std::shared_ptr<Kiv::UX::UI::Bitmap::IKivImageStreamFactory> pImageFactory;
  int nExitCode = 0;
} g_App;

bool ParseOptions(int argc, char** argv, SOptions* pOptions) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      pOptions->pszScreenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      pOptions->nSeconds = std::atoi(argv[++i]);
      if (pOptions->nSeconds <= 0) return false;
    } else {
      return false;
    }
  }
  // A screenshot needs a moment to take it at.
  return !pOptions->pszScreenshot || pOptions->nSeconds > 0;
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  if (uMsg == WM_TIMER && wParam == kEndTimerId) {
    KillTimer(hWnd, kEndTimerId);
    if (g_App.options.pszScreenshot) {
      const HRESULT hr = kiv::testapp::SaveWindowPng(hWnd, g_App.pImageFactory.get(), g_App.options.pszScreenshot);
      if (FAILED(hr)) {
        std::fprintf(stderr, "could not save %s [0x%08X]\n", g_App.options.pszScreenshot, static_cast<unsigned>(hr));
        g_App.nExitCode = 1;
      }
    }
    DestroyWindow(hWnd);
    return 0;
  }
  if (uMsg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// A plain panel of one colour (bytes blue, green, red, alpha) with an
// offscreen image of its own, so that its background is filled.
PanelPtr AddPanel(IKivUIPanelSystemObject* pSystemObject, IKivUIPanel* pParent, const char* psName, RECT rc,
                  DWORD color) {
  PanelPtr pPanel;
  if (FAILED(pSystemObject->CreatePanel(pSystemObject->RegisterPanelName(psName), "CKivUIPanel", nullptr, &pPanel)))
    return nullptr;
  pPanel->SetHasOffscreenImage(true);
  pPanel->SetRect(&rc);
  pPanel->SetBackgroundColor(&color);
  pParent->Add(pPanel);
  return pPanel;
}

// Builds the tree; the overlapped panel is drawn over everything.
PanelPtr BuildPanels(IKivUIPanelSystemObject* pSystemObject, IKivUIWindowFramePanel* pFrame) {
  const RECT rcFrame = {0, 0, kWidth, kHeight};
  pFrame->SetRect(&rcFrame);
  const DWORD frameColor = 0xFF202830;
  pFrame->SetBackgroundColor(&frameColor);
  const PanelPtr pLeft = AddPanel(pSystemObject, pFrame, "left", {20, 20, 310, 380}, 0xFF3070B0);
  AddPanel(pSystemObject, pFrame, "right", {330, 20, 620, 380}, 0xFFB07030);
  AddPanel(pSystemObject, pLeft.get(), "left.inner", {20, 20, 120, 120}, 0xFFE0E0E0);
  const PanelPtr pOverlay = AddPanel(pSystemObject, pFrame, "overlay", {200, 140, 440, 260}, 0xFFFFFFFF);
  if (pOverlay) {
    pOverlay->SetOverlapped(true);
    const BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 160, 0};
    pOverlay->SetBlendInfo(&blend);
  }
  const PanelPtr pMover = AddPanel(pSystemObject, pFrame, "mover", {40, 290, 140, 350}, 0xFF30C040);
  if (pMover) {
    const BlendInfo blend = {Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL, 255, 0};
    pMover->SetBlendInfo(&blend);
  }
  return pMover;
}

// There and back in four seconds, fading out on the way and in on the way back.
std::shared_ptr<IKivUIPanelAnimationScenario> BuildScenario(IKivUIPanelSystemObject* pSystemObject) {
  std::shared_ptr<IKivUIPanelAnimationScenario> pScenario;
  std::shared_ptr<IKivUIPanelAnimation> pThere, pBack, pFadeOut, pFadeIn;
  if (FAILED(pSystemObject->CreateAnimationScenario(&pScenario)) ||
      FAILED(pSystemObject->CreateAnimation("MoveAnimation", &pThere)) ||
      FAILED(pSystemObject->CreateAnimation("MoveAnimation", &pBack)) ||
      FAILED(pSystemObject->CreateAnimation("FadeInOutAnimation", &pFadeOut)) ||
      FAILED(pSystemObject->CreateAnimation("FadeInOutAnimation", &pFadeIn)))
    return nullptr;
  const POINT ptThere = {500, 290}, ptBack = {40, 290};
  std::static_pointer_cast<IKivUIPanelMoveAnimation>(pThere)->SetTargetPosition(&ptThere);
  std::static_pointer_cast<IKivUIPanelMoveAnimation>(pBack)->SetTargetPosition(&ptBack);
  std::static_pointer_cast<IKivUIPanelFadeInOutAnimation>(pFadeOut)->SetMode(1);
  std::static_pointer_cast<IKivUIPanelFadeInOutAnimation>(pFadeIn)->SetMode(0);
  pScenario->Register(pThere, 0, 0, 2000, ANIMATION_TRANSITION_SIN_CURVE);
  pScenario->Register(pFadeOut, 0, 0, 2000, ANIMATION_TRANSITION_LINER);
  pScenario->Register(pBack, 0, 2000, 2000, ANIMATION_TRANSITION_FAST_TO_SLOW);
  pScenario->Register(pFadeIn, 0, 2000, 2000, ANIMATION_TRANSITION_LINER);
  pScenario->SetRepeat(true);
  return pScenario;
}

HWND CreateMainWindow() {
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = WindowProc;
  wc.lpszClassName = u"KivAnimatedPanels";
  if (!RegisterClassExW(&wc)) return nullptr;
  RECT rc = {0, 0, kWidth, kHeight};
  AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowExW(0, wc.lpszClassName, u"Animated panels", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                         rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
}

int Fail(const char* pszWhat, HRESULT hr) {
  std::fprintf(stderr, "%s failed [0x%08X]\n", pszWhat, static_cast<unsigned>(hr));
  return 1;
}

int Run() {
  std::shared_ptr<IKivUIPanelSystemFactory> pSystemFactory;
  std::shared_ptr<IKivUIPanelSystemObject> pRoot;
  HRESULT hr = CreateKivUIPanelSystemFactory(&pSystemFactory);
  if (SUCCEEDED(hr)) hr = pSystemFactory->CreateSystemObject(&pRoot);
  if (FAILED(hr)) return Fail("creating the system object", hr);
  std::shared_ptr<IKivUIWindowFramePanel> pFrame;
  if (FAILED(hr = pRoot->CreateWindowFramePanel(&pFrame))) return Fail("CreateWindowFramePanel", hr);
  // The frame's panels belong to its own system object.
  std::shared_ptr<IKivUIPanelSystemObject> pSystemObject;
  if (FAILED(hr = pFrame->GetSystemObject(&pSystemObject))) return Fail("GetSystemObject", hr);
  pSystemObject->GetImageStreamFactory(&g_App.pImageFactory);
  const PanelPtr pMover = BuildPanels(pSystemObject.get(), pFrame.get());
  const auto pScenario = BuildScenario(pSystemObject.get());
  if (!pMover || !pScenario) return Fail("building the panels", E_FAIL);

  const HWND hWnd = CreateMainWindow();
  if (!hWnd) return Fail("CreateWindowExW", HRESULT_FROM_WIN32(GetLastError()));
  if (FAILED(hr = pFrame->SetWindow(hWnd, true, true))) return Fail("SetWindow", hr);
  ShowWindow(hWnd, SW_SHOW);
  UpdateWindow(hWnd);
  UINT nAnimationId = 0;
  if (FAILED(hr = pFrame->StartAnimation(pScenario, pMover.get(), &nAnimationId))) return Fail("StartAnimation", hr);
  if (g_App.options.nSeconds > 0)
    SetTimer(hWnd, kEndTimerId, static_cast<UINT>(g_App.options.nSeconds) * 1000, nullptr);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The frame let go of the window (and its players) when the window was destroyed.
  return g_App.nExitCode;
}

}  // namespace

int main(int argc, char** argv) {
  if (!ParseOptions(argc, argv, &g_App.options)) {
    std::fprintf(stderr, "usage: %s [--screenshot <file.png> --seconds <n>]\n", argv[0]);
    return 2;
  }
  // The frame registers its window as a drop target.
  const HRESULT hrOle = OleInitialize(nullptr);
  if (FAILED(hrOle)) return Fail("OleInitialize", hrOle);
  const int nExitCode = Run();
  g_App.pImageFactory.reset();
  OleUninitialize();
  return nExitCode;
}
