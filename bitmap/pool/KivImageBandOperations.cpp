/*
 * Runs pixel operations on a rectangle, either in one call or as bands shared between the calling
 * thread and an executer. Each entry point puts the whole rectangle into one record, from which
 * the band records are cut. The plan is made from the same arguments as the split test, so the two
 * agree. A refused hand-out travels beside the band results and is raised only after the batch has
 * closed.
 */
#include "bitmap/pool/KivImageBandOperations.h"

#include "bitmap/pixels/KivImageRect.h"
#include "bitmap/pool/KivImageBandJob.h"
#include "bitmap/pool/KivImageStreamDeviceAsyncExecuter.h"
#include "diagnostics/KivMethod.h"

KIV_LOG_FILE(Kiv::UX::UI::Bitmap, "KivImageStreamDevice");

namespace Kiv::UX::UI::Bitmap {

namespace {

// Hands out every band of the plan but the last, which the calling thread
// runs itself instead of only waiting (one wake fewer per split); the batch
// then runs the handed-out bands no worker has begun and waits for the
// others. A refused hand-out stops the loop, leaves the last band undrawn
// and its code in *phrHandOut. The records are declared outside the batch,
// so they outlive its wait on every way out.
HRESULT RunImageBands(const SImageBandContext& context, const SImageBandPlan& plan, const SImageBandJob& whole,
                      HRESULT* phrHandOut) {
  // Workers receive pointers into this array, so it has a fixed size and stays in place until the
  // batch scope below has closed.
  SImageBandJob jobs[kMaxImageBands]{};
  const int nLast = plan.m_nCount - 1;
  int nRun = 0;
  {
    // Enters the executer's batch; the closing brace of this scope leaves it, and only then is the
    // m_hr of every handed-out band final.
    CKivImageStreamDevice::CAsyncExecuter cAsyncExecuter(*context.m_pExecuter);
    for (int k = 0; k < nLast; ++k) {
      jobs[k] = CutImageBand(whole, plan.m_Bands[k]);
      const HRESULT hrHandOut = cAsyncExecuter.DoAsyncExecute(RunImageBandJob, &jobs[k]);
      // S_FALSE does not arrive here: DoAsyncExecute has then run the job itself and returns S_OK.
      if (FAILED(hrHandOut)) {
        *phrHandOut = hrHandOut;
        break;
      }
      ++nRun;
    }
    // Equal only if no hand-out was refused. With seven bands nLast is 6: bands 0 to 5 go through
    // the batch and band 6 runs here.
    if (nRun == nLast) {
      jobs[nLast] = CutImageBand(whole, plan.m_Bands[nLast]);
      RunImageBandJob(&jobs[nLast]);
      ++nRun;
    }
  }
  // Reads only records that were filled in. If bands 2 and 5 fail, band 2's code is returned,
  // whichever finished first.
  for (int k = 0; k < nRun; ++k) {
    if (FAILED(jobs[k].m_hr)) return jobs[k].m_hr;
  }
  return S_OK;
}

// The context with the minimum band of the operation.
SImageBandContext ForOperation(const SImageBandContext& context, int32_t nBlendOperation) {
  SImageBandContext adjusted = context;
  // With the default of 262,144 pixels a BLENDOP_COPY gets 1,048,576; other operations keep the
  // context's value.
  adjusted.m_nMinBandPixels = MinBandPixelsOf(context.m_nMinBandPixels, nBlendOperation);
  return adjusted;
}

// A null executer keeps the operation on the calling thread, whatever its size.
bool IsSplit(const SImageBandContext& context, const RECT& rcDes) {
  return context.m_pExecuter && IsImageBandSplit(context.m_nProcessorCount, rcDes, context.m_nMinBandPixels);
}

}  // namespace

HRESULT BlendImageBands(const SImageBandContext& operationContext, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                        const RECT& rcDes, const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc,
                        const BlendInfo& blendInfo) {
  KIV_FUNCTION(CKivImageStreamDevice, Blend);
  const SImageBandContext context = ForOperation(operationContext, blendInfo.m_eBlendOperation);
  if (!RectHasArea(rcDes) || !RectHasArea(rcSrc)) return S_OK;
  const SImageBandJob whole = MakeBlendJob(desInfo, pDesPixel, rcDes, srcInfo, pSrcPixel, rcSrc, blendInfo);
  if (!IsSplit(context, rcDes)) return whole.m_pfnRoutine(whole);
  const SImageBandPlan plan = PlanImageBands(context.m_nProcessorCount, rcDes, context.m_nMinBandPixels);
  // An unsplit plan has m_nCount 0; RunImageBands would then draw nothing and still return S_OK.
  KIV_ASSERT(plan.m_nBandRows >= 1, E_FAIL, u"nOffset is 0.");
  HRESULT hrHandOut = S_OK;
  const HRESULT hrBands = RunImageBands(context, plan, whole, &hrHandOut);
  // A refused hand-out outranks a band's failure code. It is raised after RunImageBands has
  // returned, when no worker can still be using its records.
  KIV_ASSERT_HR(hrHandOut, u"cAsyncExecuter.DoAsyncExecute() failed.[0x%08X]");
  return hrBands;
}

HRESULT StretchBlendImageBands(const SImageBandContext& operationContext, const SImageStreamInfo& desInfo,
                               BYTE* pDesPixel, const RECT& rcDes, const SImageStreamInfo& srcInfo,
                               const BYTE* pSrcPixel, const RECT& rcSrc, const BlendInfo& blendInfo) {
  KIV_FUNCTION(CKivImageStreamDevice, StretchBlend);
  const SImageBandContext context = ForOperation(operationContext, blendInfo.m_eBlendOperation);
  if (!RectHasArea(rcDes) || !RectHasArea(rcSrc)) return S_OK;
  const SImageBandJob whole = MakeStretchBlendJob(desInfo, pDesPixel, rcDes, srcInfo, pSrcPixel, rcSrc, blendInfo);
  // Only the destination's area counts: a 10 x 10 source stretched over 1920 x 1080 is split like
  // a full-sized one.
  if (!IsSplit(context, rcDes)) return whole.m_pfnRoutine(whole);
  // The source needs no bands of its own: each band continues the whole
  // rectangle's sampling, so a source of fewer rows than bands is fine.
  const SImageBandPlan plan = PlanImageBands(context.m_nProcessorCount, rcDes, context.m_nMinBandPixels);
  KIV_ASSERT(plan.m_nBandRows >= 1, E_FAIL, u"nDesOffset is 0.");
  HRESULT hrHandOut = S_OK;
  const HRESULT hrBands = RunImageBands(context, plan, whole, &hrHandOut);
  KIV_ASSERT_HR(hrHandOut, u"cAsyncExecuter.DoAsyncExecute() failed.[0x%08X]");
  return hrBands;
}

HRESULT FillImageBands(const SImageBandContext& operationContext, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                       const RECT& rc, DWORD color, const BlendInfo& blendInfo) {
  KIV_FUNCTION(CKivImageStreamDevice, RegionFill);
  const SImageBandContext context = ForOperation(operationContext, blendInfo.m_eBlendOperation);
  // A fill has no source, so rc alone decides both this early return and the split.
  if (!RectHasArea(rc)) return S_OK;
  const SImageBandJob whole = MakeFillJob(desInfo, pDesPixel, rc, color, blendInfo);
  if (!IsSplit(context, rc)) return whole.m_pfnRoutine(whole);
  const SImageBandPlan plan = PlanImageBands(context.m_nProcessorCount, rc, context.m_nMinBandPixels);
  KIV_ASSERT(plan.m_nBandRows >= 1, E_FAIL, u"nOffset is 0.");
  HRESULT hrHandOut = S_OK;
  const HRESULT hrBands = RunImageBands(context, plan, whole, &hrHandOut);
  KIV_ASSERT_HR(hrHandOut, u"cAsyncExecuter.DoAsyncExecute() failed.[0x%08X]");
  return hrBands;
}

// Uses the context as it is: a merge has no blend operation that could raise the minimum band.
HRESULT MergeImageBands(const SImageBandContext& context, const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                        const RECT& rcDes, const SImageStreamInfo& info1, const BYTE* pPixel1, const RECT& rc1,
                        const SImageStreamInfo& info2, const BYTE* pPixel2, const RECT& rc2, int32_t nOperation,
                        double dPercent) {
  KIV_FUNCTION(CKivImageStreamDevice, MergeBlend);
  // Checked before the empty rectangles, so a bad operation or percentage gives E_INVALIDARG even
  // when there is nothing to draw.
  if (!IsKnownMergeOperation(nOperation) || !IsValidMergePercent(dPercent)) return E_INVALIDARG;
  if (!RectHasArea(rcDes) || !RectHasArea(rc1) || !RectHasArea(rc2)) return S_OK;
  const SImageBandJob whole =
      MakeMergeJob(desInfo, pDesPixel, rcDes, info1, pPixel1, rc1, info2, pPixel2, rc2, nOperation, dPercent);
  if (!IsSplit(context, rcDes)) return whole.m_pfnRoutine(whole);
  const SImageBandPlan plan = PlanImageBands(context.m_nProcessorCount, rcDes, context.m_nMinBandPixels);
  KIV_ASSERT(plan.m_nBandRows >= 1, E_FAIL, u"nOffset is 0.");
  HRESULT hrHandOut = S_OK;
  const HRESULT hrBands = RunImageBands(context, plan, whole, &hrHandOut);
  KIV_ASSERT_HR(hrHandOut, u"cAsyncExecuter.DoAsyncExecute() failed.[0x%08X]");
  return hrBands;
}

}  // namespace Kiv::UX::UI::Bitmap
