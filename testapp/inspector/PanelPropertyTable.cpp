/*
 * Builds the fixed list of rows for the panel inspector, pairing a label with a function that
 * turns a panel into display text. Free functions and captureless lambdas share one signature, so
 * both fit the row's plain function pointers; most ignore the system object and leave that
 * parameter unnamed. Two macros write the boolean rows, one with an editor and one read-only. The
 * table is built on the first call and handed out by reference.
 */
#include "testapp/inspector/PanelPropertyTable.h"

#include "testapp/inspector/InspectorText.h"

namespace kiv::testapp {
namespace {

using Kiv::UX::UI::Panel::IKivUIPanel;
using Kiv::UX::UI::Panel::IKivUIPanelSystemObject;
using Panel = IKivUIPanel;
using System = IKivUIPanelSystemObject;

CStringW Bool(bool b) { return b ? u"true" : u"false"; }

CStringW RectText(const RECT& rc) {
  CStringW s;
  s.Format(u"left: %d, top: %d, right: %d, bottom: %d", rc.left, rc.top, rc.right, rc.bottom);
  return s;
}

CStringW PanelRect(Panel& p, System*) {
  // Starts at zero, so a call that leaves the rectangle untouched prints four zeros rather than
  // stack contents.
  RECT rc{0, 0, 0, 0};
  p.GetRect(&rc);
  return RectText(rc);
}

CStringW PanelClientRect(Panel& p, System*) {
  RECT rc{0, 0, 0, 0};
  p.GetClientRect(&rc);
  return RectText(rc);
}

CStringW MinMaxSize(Panel& p, System*) {
  SIZE min{0, 0}, max{0, 0};
  p.GetMinMaxSize(&min, &max);
  CStringW s;
  s.Format(u"{ %d, %d }, { %d, %d }", min.cx, min.cy, max.cx, max.cy);
  return s;
}

// Colours hold blue, green, red and alpha from the lowest byte up.
CStringW BackgroundColor(Panel& p, System*) {
  // For 0x80FF4020 the shifts give r 255, g 64, b 32 and a 128.
  DWORD c = 0;
  p.GetBackgroundColor(&c);
  CStringW s;
  s.Format(u"{ r: %d, g: %d, b: %d, a: %d }", static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
           static_cast<int>(c & 0xFF), static_cast<int>((c >> 24) & 0xFF));
  return s;
}

CStringW ObjectName(Panel& p, System* pSystem) {
  // Names are looked up by panel id in the system object; without one the row stays empty.
  return pSystem ? ToWide(pSystem->GetPanelName(p.GetPanelId())) : CStringW();
}

CStringW Id(Panel& p, System*) {
  CStringW s;
  s.Format(u"%d", p.GetPanelId());
  return s;
}

CStringW Text(Panel& p, System*) {
  // A null text becomes an empty string before the copy.
  const WCHAR* pcText = p.GetText();
  return CStringW(pcText ? pcText : u"");
}

// The two trailing lambdas give the flag editor the raw value and its setter. They must capture
// nothing, or they would not convert to function pointers.
#define KIV_FLAG_ROW(label, getter, setter)                                               \
  SPanelProperty {                                                                        \
    label, [](Panel& p, System*) { return Bool(p.getter()); }, PanelPropertyEditor::Flag, \
        [](Panel& p) { return p.getter(); }, [](Panel& p, bool b) { return p.setter(b); } \
  }
// Leaves the editor at None and both flag pointers null through the struct's defaults.
#define KIV_BOOL_ROW(label, getter)                           \
  SPanelProperty {                                            \
    label, [](Panel& p, System*) { return Bool(p.getter()); } \
  }

}  // namespace

const std::vector<SPanelProperty>& PanelPropertyTable() {
  static const std::vector<SPanelProperty> table = {
      {u"Id", Id},
      {u"ObjectName", ObjectName},
      {u"ClassName", [](Panel& p, System*) { return ToWide(p.GetClassName()); }},
      KIV_BOOL_ROW(u"IsVisible", IsVisible),
      KIV_FLAG_ROW(u"Visible", GetVisible, SetVisible),
      KIV_FLAG_ROW(u"Enable", GetEnable, SetEnable),
      KIV_FLAG_ROW(u"AdjustOwnerPanel", GetAdjustOwnerPanel, SetAdjustOwnerPanel),
      KIV_FLAG_ROW(u"HasOffscreenImage", HasOffscreenImage, SetHasOffscreenImage),
      KIV_FLAG_ROW(u"Overlapped", IsOverlapped, SetOverlapped),
      KIV_BOOL_ROW(u"IsInputable", IsInputable),
      KIV_FLAG_ROW(u"Inputable", GetInputable, SetInputable),
      KIV_FLAG_ROW(u"Drawable", GetDrawable, SetDrawable),
      {u"Rect", PanelRect},
      {u"ClientRect", PanelClientRect},
      {u"MinMaxSize", MinMaxSize},
      {u"BackgroundColor", BackgroundColor},
      {u"BlendInfo", [](Panel&, System*) { return CStringW(); }},
      {u"FontName", [](Panel& p, System*) { return ToWide(p.GetFontName()); }},
      {u"Text", Text},
      {u"State", [](Panel& p, System*) { return ToWide(p.GetState()); }, PanelPropertyEditor::State},
  };
  return table;
}

#undef KIV_FLAG_ROW
#undef KIV_BOOL_ROW

}  // namespace kiv::testapp
