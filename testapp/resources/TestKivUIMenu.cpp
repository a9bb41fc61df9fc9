/*
 * Describes the main menu as a tree of items and converts it once into a binary menu template.
 * Popups carry id 0 and children, while commands carry an id and no children. The tree is
 * temporary; the finished bytes stay in a static.
 */
#include "platform/menu/MenuDefs.h"
#include "platform/menu/MenuTemplate.h"
#include "testapp/resources/Resource.h"
#include "testapp/resources/TestKivUIResources.h"

namespace kiv::testapp {
namespace {

using platform::menu::MenuTemplateItem;

std::vector<MenuTemplateItem> MainMenuItems() {
  const MenuTemplateItem separator{u"", 0, MF_SEPARATOR, {}};
  // Copied into both test submenus, so one command id is reachable from two places.
  const MenuTemplateItem test2{u"テスト２", ID_TEST_2, 0, {}};
  MenuTemplateItem file{u"ファイル(&F)", 0, MF_POPUP, {}};
  file.children = {
      {u"構成ファイルを開く(&O)", ID_FILE_OPEN_CONFIG, 0, {}},
      separator,
      {u"終了(&E)", ID_FILE_EXIT, 0, {}},
      {u"テスト1", 0, MF_POPUP, {test2, {u"テスト３", ID_TEST_3, 0, {}}}},
      {u"テスト2", 0, MF_POPUP, {test2, {u"テスト３", 0, MF_POPUP, {{u"テスト４", ID_TEST_4, 0, {}}}}}},
  };
  MenuTemplateItem view{u"表示(&D)", 0, MF_POPUP, {}};
  view.children = {
      {u"アニメーション管理(&A)", ID_VIEW_ANIMATION_MANAGER, 0, {}},
      {u"グローバル状態管理(&G)", ID_VIEW_GLOBAL_STATE_MANAGER, 0, {}},
      {u"パネル管理(&P)", ID_VIEW_PANEL_MANAGER, 0, {}},
  };
  MenuTemplateItem help{u"ヘルプ(&H)", 0, MF_POPUP, {{u"バージョン情報(&V)", ID_HELP_VERSION, 0, {}}}};
  return {file, view, help};
}

}  // namespace

const std::vector<BYTE>& MainMenuTemplate() {
  // Built on the first call; the data pointer stays valid afterwards because the vector is not
  // changed again.
  static const std::vector<BYTE> bytes = platform::menu::BuildMenuTemplate(MainMenuItems());
  return bytes;
}

}  // namespace kiv::testapp
