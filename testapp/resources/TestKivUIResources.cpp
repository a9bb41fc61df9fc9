/*
 * Defines the program's dialogs, icon, menu entry and about string as constant data and registers
 * them under the main module. RegisterTestKivUIResources runs RegisterAll on its first call and
 * keeps the combined result for later ones. The menu bytes come from MainMenuTemplate at run time,
 * so that entry is completed just before the table is registered.
 */
#include "testapp/resources/TestKivUIResources.h"

#include <iterator>

#include "platform/Dlg.h"
#include "platform/res/ResourceTable.h"
#include "testapp/resources/Resource.h"

namespace kiv::testapp {
namespace {

using platform::dlg::DialogItemTemplate;
using platform::dlg::DialogTemplate;

// Has no controls of its own, hence the null item list with count 0; the menu is tied in by its
// id.
const DialogTemplate kMainDialog = {
    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
    WS_EX_APPWINDOW,
    0,
    0,
    396,
    325,
    u"TestKivUI",
    u"MS UI Gothic",
    9,
    IDR_MENU_MAIN,
    nullptr,
    0};

// The id 0xFFFF marks static controls that no code needs to address; the second line has a real id
// so that it can be found.
const DialogItemTemplate kAboutItems[] = {
    {u"Static", nullptr, 0xFFFF, 14, 14, 21, 20, SS_ICON},
    {u"Static", u"TestKivUI, Version 1.0", 0xFFFF, 42, 14, 114, 8, SS_NOPREFIX},
    {u"Static", u"A test program of the KivUI framework", IDC_ABOUT_SECOND_LINE, 42, 26, 114, 8, SS_NOPREFIX},
    {u"Button", u"OK", IDOK, 113, 41, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

const DialogTemplate kAboutDialog = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                     0,
                                     0,
                                     0,
                                     170,
                                     62,
                                     u"バージョン情報 TestKivUI",
                                     u"MS UI Gothic",
                                     9,
                                     0,
                                     kAboutItems,
                                     std::size(kAboutItems)};

// A 16 x 16 PNG: a blue corner on a light square.
alignas(8) const BYTE kIcon[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0xF3, 0xFF, 0x61, 0x00, 0x00, 0x00, 0x23, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x60, 0x18, 0x34, 0xC0, 0xA0, 0x60, 0xC3, 0x7F, 0x52, 0xF0, 0x20, 0x37, 0xE0,
    0xC1, 0x83, 0x07, 0x04, 0xF1, 0xA8, 0x01, 0xA3, 0x06, 0x60, 0x35, 0x60, 0xC0, 0x00, 0x00, 0x0D, 0x68, 0xB6, 0xD0,
    0xFE, 0xEE, 0x64, 0x4A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

bool RegisterAll() {
  // Static, so the entries outlive this call. The menu row starts empty because its size is known
  // only once the template is built.
  static platform::SResourceEntry entries[] = {
      {RT_ICON, MAKEINTRESOURCEW(IDR_MAINFRAME), kIcon, sizeof kIcon},
      {RT_MENU, MAKEINTRESOURCEW(IDR_MENU_MAIN), nullptr, 0},
  };
  const std::vector<BYTE>& menu = MainMenuTemplate();
  entries[1].pData = menu.data();
  entries[1].cbData = static_cast<DWORD>(menu.size());
  bool bOk = platform::RegisterResourceTable(platform::kMainResourceModule, entries, std::size(entries));
  // The call stands left of bOk, so it runs even after an earlier failure; with the operands
  // swapped, one failure would skip the remaining registrations.
  bOk = platform::dlg::RegisterDialogTemplate(platform::kMainResourceModule, IDD_TESTKIVUI_DIALOG, &kMainDialog) && bOk;
  bOk = platform::dlg::RegisterDialogTemplate(platform::kMainResourceModule, IDD_ABOUTBOX, &kAboutDialog) && bOk;
  // Called first for the same reason, with the earlier results joined in afterwards.
  return platform::RegisterStringTable(platform::kMainResourceModule,
                                       {{IDS_ABOUTBOX, u"バージョン情報 TestKivUI(&A)..."}}) &&
         bOk;
}

}  // namespace

bool RegisterTestKivUIResources() {
  // The static's initialiser runs once, and a failed first attempt is not repeated.
  static const bool bRegistered = RegisterAll();
  return bRegistered;
}

}  // namespace kiv::testapp
