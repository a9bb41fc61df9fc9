#pragma once
// The item operations that a layout class hands to its inner object as they
// are: the rectangle read, the size limits set, the parent, the visible flag,
// the hit test and the children. A class overrides the ones it does itself
// and gives SetRect and GetMinMaxSize, which every class does itself. The
// derived class stores the inner object in its constructor, once its own
// address may be handed out as the inner's outer.

#include <memory>
#include <utility>

#include "diagnostics/KivMethod.h"
#include "layout/IKivLayoutPanel.h"
#include "layout/item/KivLayoutClassName.h"

namespace Kiv::UX::UI::Layout::InnerForward {

KIV_LOG_FILE(Kiv::UX::UI::Layout, "KivLayoutInnerForward");

template <class TInterface, SLayoutClassName kName, class TInner = IKivLayoutPanel>
class CKivLayoutInnerForward : public TInterface {
 public:
  void* GetTargetObject() override { return m_pInner->GetTargetObject(); }

  HRESULT GetRect(RECT* prc) override {
    KIV_LAYOUT_METHOD(kName, GetRect);
    try {
      KIV_ASSERT_HR(m_pInner->GetRect(prc), u"m_pInner->GetRect() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetMinMaxSize(const SIZE* pMin, const SIZE* pMax) override {
    KIV_LAYOUT_METHOD(kName, SetMinMaxSize);
    try {
      KIV_ASSERT_HR(m_pInner->SetMinMaxSize(pMin, pMax), u"m_pInner->SetMinMaxSize() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT GetParent(std::shared_ptr<IKivLayoutPanel>* ppParent) override {
    KIV_LAYOUT_METHOD(kName, GetParent);
    try {
      KIV_ASSERT_HR(m_pInner->GetParent(ppParent), u"m_pInner->GetParent() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetParent(std::shared_ptr<IKivLayoutPanel> pParent) override {
    KIV_LAYOUT_METHOD(kName, SetParent);
    try {
      KIV_ASSERT_HR(m_pInner->SetParent(std::move(pParent)), u"m_pInner->SetParent() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT SetVisible(bool bVisible) override {
    KIV_LAYOUT_METHOD(kName, SetVisible);
    try {
      KIV_ASSERT_HR(m_pInner->SetVisible(bVisible), u"m_pInner->SetVisible() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT IsVisible(bool* pbVisible) override {
    KIV_LAYOUT_METHOD(kName, IsVisible);
    try {
      KIV_ASSERT_HR(m_pInner->IsVisible(pbVisible), u"m_pInner->IsVisible() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT HitTest(const POINT* pt, BOOL* pbHit, std::shared_ptr<IKivLayoutPanel>* ppPanel) override {
    KIV_LAYOUT_METHOD(kName, HitTest);
    try {
      KIV_ASSERT_HR(m_pInner->HitTest(pt, pbHit, ppPanel), u"m_pInner->HitTest() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  HRESULT GetChildItems(IKivLayoutPanel::LayoutPanelList* pChildItems) override {
    KIV_LAYOUT_METHOD(kName, GetChildItems);
    try {
      KIV_ASSERT_HR(m_pInner->GetChildItems(pChildItems), u"m_pInner->GetChildItems() failed.[0x%08X]");
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

  // Nothing found is an answer, not a fault: no record.
  HRESULT FindLayoutPanel(void* pTargetObject, std::shared_ptr<IKivLayoutPanel>* ppPanel) override {
    KIV_LAYOUT_METHOD(kName, FindLayoutPanel);
    try {
      KIV_JUDGE_HR(m_pInner->FindLayoutPanel(pTargetObject, ppPanel));
      hr = S_OK;
    }
    KIV_CATCH(hr)
    return hr;
  }

 protected:
  CKivLayoutInnerForward() = default;
  ~CKivLayoutInnerForward() = default;

  std::shared_ptr<TInner> m_pInner;
};

}  // namespace Kiv::UX::UI::Layout::InnerForward

namespace Kiv::UX::UI::Layout {
using InnerForward::CKivLayoutInnerForward;
}  // namespace Kiv::UX::UI::Layout
