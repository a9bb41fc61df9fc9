/*
 * Hands out icon handles without any picture behind them: loading registers one placeholder object
 * per id or name and returns the same handle on every later request. Drawing and destroying only
 * check their handles for null.
 */
#include "platform/dlg/Stubs.h"

#include <map>
#include <memory>

#include "platform/base/Errors.h"
#include "platform/base/Handles.h"
#include "platform/base/NeverDestroyed.h"
#include "platform/win/WinApi.h"

namespace {

using kiv::platform::HandleKind;
using kiv::platform::HandleObject;
using kiv::platform::RegisterHandle;

class IconObject : public HandleObject {
 public:
  IconObject() : HandleObject(HandleKind::Icon) {}
};

}  // namespace

HICON LoadIconW(HINSTANCE /*hInstance*/, LPCWSTR lpIconName) {
  // One handle per id or name, kept for the process like the platform's shared icons.
  static kiv::platform::NeverDestroyed<std::map<std::u16string, HICON>> icons;
  // The "#" is followed by the id as a single code unit, not as digits. A null name counts as id
  // 0, so it takes the first branch.
  std::u16string key = IS_INTRESOURCE(lpIconName)
                           ? u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(lpIconName)))
                           : std::u16string(lpIconName ? lpIconName : u"");
  auto it = icons->find(key);
  if (it != icons->end()) return it->second;
  // Holds a reference to each object for the life of the process, beside the handle map.
  static kiv::platform::NeverDestroyed<std::map<std::u16string, std::shared_ptr<IconObject>>> keep;
  auto obj = std::make_shared<IconObject>();
  (*keep)[key] = obj;
  HICON h = reinterpret_cast<HICON>(RegisterHandle(obj));
  (*icons)[key] = h;
  return h;
}

// Releases nothing, since later LoadIconW calls return the same shared handle.
BOOL DestroyIcon(HICON hIcon) { return hIcon ? TRUE : FALSE; }

BOOL DrawIcon(HDC hDC, int /*X*/, int /*Y*/, HICON hIcon) { return hDC && hIcon ? TRUE : FALSE; }
