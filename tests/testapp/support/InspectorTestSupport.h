#pragma once
// What the inspector tests share: a definition written as text and loaded
// into a frame shown in a host window, the inspectors' controls driven the
// way a person drives them (clicks on rows, items and buttons), and a
// script that works the edit dialogs while their modal loops wait.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/IKivUIPanelSystemObject.h"
#include "panel/IKivUIWindowFramePanel.h"
#include "platform/Dlg.h"
#include "tests/loader/support/LoaderTestSupport.h"

namespace kiv::test {

using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using Kiv::UX::UI::Panel::IKivUIWindowFramePanel;

class CInspectorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  int Pump();
  // The panels inside a frame of 320 x 240 ("<KivUI>" and the frame element
  // around them; sAfter follows the frame), loaded by the root system
  // object and shown in a host window at the screen's right unless bAttach
  // is false.
  std::shared_ptr<IKivUIWindowFramePanel> Load(const std::string& sPanels, const std::string& sAfter = "",
                                               bool bAttach = true);
  std::shared_ptr<IKivUIPanel> Find(const char* psName);

  // The dialog shown without activation, as the main menu shows it.
  static void Show(CWnd& dlg);
  static HWND Control(HWND hDialog, int nId);
  // Left clicks at the centre of a control; the loop that runs next takes it.
  static void ClickControl(HWND hDialog, int nId);
  // Clicks (twice for a double click) on a row of a list view.
  void ClickRow(HWND hList, int nRow, bool bDouble = false);
  // Clicks on the label of a tree item, with the button given.
  void ClickItem(HWND hTree, HTREEITEM hItem, int nButton = 0);

  // Runs each step once a modal loop waits with a window of that caption
  // active; the loop ends when no step is left.
  struct SModalStep {
    std::u16string sCaption;
    std::function<void(HWND)> fnStep;
  };
  void Script(std::vector<SModalStep> steps);
  // What the script ran, by caption.
  std::vector<std::u16string> m_ranSteps;

  std::shared_ptr<IKivUIPanelSystemObject> m_pSystemObject;
  std::shared_ptr<IKivUIWindowFramePanel> m_pFrame;
  HWND m_hHost = nullptr;

 private:
  CScratchFolder m_Folder;
  int m_nFiles = 0;
};

std::u16string WindowText(HWND hWnd);
std::vector<std::u16string> ListColumn(HWND hList, int nColumn);
// The texts of an item's children, in order.
std::vector<std::u16string> TreeChildren(HWND hTree, HTREEITEM hParent);
HTREEITEM TreeChild(HWND hTree, HTREEITEM hParent, const std::u16string& sText);
std::u16string TreeText(HWND hTree, HTREEITEM hItem);
std::u16string ComboItem(HWND hCombo, int nIndex);

}  // namespace kiv::test
