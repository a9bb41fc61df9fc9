// The device context a text drawing borrows from an image stream: handed
// back once on the way out, never when it was not taken, and a failed
// hand-back is a warning in the borrower's own name.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/label/KivUIStreamDC.h"
#include "tests/controls/support/ControlTestSupport.h"

namespace {
using namespace kiv::test;
using Kiv::UX::UI::Bitmap::HIMAGELOCK;
using Kiv::UX::UI::Bitmap::IKivImageStream;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;

// A stream with only a device context, whose GetDC and ReleaseDC answer as
// told and note what they were handed.
class CDCStream : public IKivImageStream {
 public:
  HRESULT GetDC(HDC* phDC) override {
    if (FAILED(m_hrGet)) return m_hrGet;
    *phDC = m_hDC;
    return S_OK;
  }
  HRESULT ReleaseDC(HDC hDC) override {
    m_Released.push_back(hDC);
    return m_hrRelease;
  }

#define KIV_NOT_HERE(name, params) \
  HRESULT name params override { return E_NOTIMPL; }
  KIV_NOT_HERE(GetImageInfo, (SImageStreamInfo*))
  KIV_NOT_HERE(LockImage, (BYTE**, HIMAGELOCK*))
  KIV_NOT_HERE(UnlockImage, (HIMAGELOCK))
  KIV_NOT_HERE(GetPixel, (int, int, DWORD*))
  KIV_NOT_HERE(SetPixel, (int, int, const DWORD*))
  KIV_NOT_HERE(SetEnableRect, (const RECT*))
  KIV_NOT_HERE(GetEnableRect, (RECT*))
  KIV_NOT_HERE(SetEnableRectList, (const RECT*, int))
  KIV_NOT_HERE(GetEnableRectCount, (int*))
  KIV_NOT_HERE(GetEnableRectByIndex, (int, RECT*))
  KIV_NOT_HERE(SetViewportOrg, (const POINT*))
  KIV_NOT_HERE(GetViewportOrg, (POINT*))
  KIV_NOT_HERE(Clone, (std::shared_ptr<IKivImageStream>*))
  KIV_NOT_HERE(SetDisjointEnableRectList, (const RECT*, int))
#undef KIV_NOT_HERE

  HDC m_hDC = reinterpret_cast<HDC>(0x1234);
  HRESULT m_hrGet = S_OK;
  HRESULT m_hrRelease = S_OK;
  std::vector<HDC> m_Released;
};

TEST(StreamDC, ATakenContextIsHandedBackOnceOnTheWayOut) {
  CDCStream stream;
  CLogCapture capture;
  {
    CKivUIStreamDC dc(&stream);
    ASSERT_EQ(dc.Take(), S_OK);
    EXPECT_EQ(dc.Get(), stream.m_hDC);
    EXPECT_TRUE(stream.m_Released.empty());
  }
  EXPECT_EQ(stream.m_Released, std::vector<HDC>{stream.m_hDC});
  EXPECT_TRUE(Records(capture).empty());
}

TEST(StreamDC, AContextNeverTakenIsNotHandedBack) {
  CDCStream stream;
  stream.m_hrGet = E_OUTOFMEMORY;
  {
    CKivUIStreamDC untaken(&stream);
    CKivUIStreamDC failed(&stream);
    EXPECT_EQ(failed.Take(), E_OUTOFMEMORY);
    EXPECT_EQ(failed.Get(), nullptr);
  }
  EXPECT_TRUE(stream.m_Released.empty());
}

TEST(StreamDC, AFailedHandBackIsAWarningOnly) {
  CDCStream stream;
  stream.m_hrRelease = E_FAIL;
  CLogCapture capture;
  {
    CKivUIStreamDC dc(&stream);
    ASSERT_EQ(dc.Take(), S_OK);
  }
  EXPECT_EQ(stream.m_Released.size(), 1u);
  EXPECT_EQ(Records(capture), (std::vector<SErrorRecord>{{"KivUIStreamDC", "CKivUIStreamDC::Release",
                                                          "m_pStream->ReleaseDC() failed.[0x80004005]"}}));
}

}  // namespace
