/*
 * Drives OLE drag and drop without a real drag: a recording target is registered on a window, and
 * the dragdrop hooks call it as a drag would. The target turns each call into a string, so order,
 * points and key state are compared in one go. Its reference count shows who holds it: 1 for the
 * test alone, 2 while a window has it registered. Registering needs OLE initialized, which the
 * fixture does around each test.
 */
#include "platform/com/DragDrop.h"
#include "tests/platform/support/WinTestSupport.h"

namespace kiv::test {
namespace {

namespace dd = kiv::platform::dragdrop;

// Lives on the test's stack, so Release only counts down and never deletes.
class CRecordingTarget : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_nRef; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_nRef; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* p, DWORD keys, POINTL pt, DWORD* effect) override {
    calls.push_back("enter " + std::to_string(pt.x) + "," + std::to_string(pt.y) + " k" + std::to_string(keys));
    m_pData = p;
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL pt, DWORD* effect) override {
    calls.push_back("over " + std::to_string(pt.x) + "," + std::to_string(pt.y));
    *effect = DROPEFFECT_MOVE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    calls.push_back("leave");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* p, DWORD, POINTL, DWORD* effect) override {
    // The pointer kept by DragEnter is only compared here; no reference is held on it.
    calls.push_back(p == m_pData ? "drop same data" : "drop other data");
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  std::vector<std::string> calls;
  ULONG m_nRef = 1;
  IDataObject* m_pData = nullptr;
};

class DragDrop : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    // A repeated initialization returns S_FALSE but still counts, so it is balanced at once by the
    // OleUninitialize below.
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
  }
  void TearDown() override {
    OleUninitialize();
    WinTest::TearDown();
  }
};

TEST_F(DragDrop, OneTargetPerWindowDrivenThroughADrag) {
  HWND a = Top("A", {0, 0, 100, 100});
  CRecordingTarget target;
  ASSERT_EQ(RegisterDragDrop(a, &target), S_OK);
  // The registration holds its own reference: 1 + 1 = 2.
  EXPECT_EQ(target.m_nRef, 2u);
  CRecordingTarget second;
  EXPECT_EQ(RegisterDragDrop(a, &second), DRAGDROP_E_ALREADYREGISTERED);
  IDataObject* data = dd::CreateEmptyDataObject();
  DWORD effect = 0;
  EXPECT_EQ(dd::TestDragEnter(a, data, MK_LBUTTON, POINTL{10, 20}, &effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(dd::TestDragOver(a, MK_LBUTTON, POINTL{11, 21}, &effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  EXPECT_EQ(dd::TestDragLeave(a), S_OK);
  // Starts a second drag after the leave, so the drop is compared with the data pointer of this
  // enter.
  dd::TestDragEnter(a, data, MK_LBUTTON, POINTL{1, 2}, &effect);
  dd::TestDrop(a, data, 0, POINTL{3, 4}, &effect);
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"enter 10,20 k1", "over 11,21", "leave", "enter 1,2 k1", "drop same data"}));
  FORMATETC fe{};
  EXPECT_EQ(data->QueryGetData(&fe), DV_E_FORMATETC);
  data->Release();
  EXPECT_EQ(RevokeDragDrop(a), S_OK);
  EXPECT_EQ(target.m_nRef, 1u);
  EXPECT_EQ(RevokeDragDrop(a), DRAGDROP_E_NOTREGISTERED);
  EXPECT_EQ(dd::TestDragLeave(a), DRAGDROP_E_NOTREGISTERED);
}

TEST_F(DragDrop, RegistrationNeedsOleAWindowAndGoesWithTheWindow) {
  HWND a = Top("A", {0, 0, 100, 100});
  CRecordingTarget target;
  EXPECT_EQ(RegisterDragDrop(a, nullptr), E_INVALIDARG);
  HWND dead = Top("Dead", {0, 0, 10, 10});
  DestroyWindow(dead);
  EXPECT_EQ(RegisterDragDrop(dead, &target), DRAGDROP_E_INVALIDHWND);
  ASSERT_EQ(RegisterDragDrop(a, &target), S_OK);
  DestroyWindow(a);
  EXPECT_EQ(target.m_nRef, 1u);  // released with the window
  // Takes back the fixture's initialization, so registering on a live window fails with
  // E_OUTOFMEMORY.
  OleUninitialize();
  HWND b = Top("B", {0, 0, 10, 10});
  EXPECT_EQ(RegisterDragDrop(b, &target), E_OUTOFMEMORY);
  // Restores the count that TearDown's OleUninitialize takes away.
  OleInitialize(nullptr);
}

}  // namespace
}  // namespace kiv::test
