/*
 * Packs a blend, stretch, fill or merge into a value that can be cut into bands of rows and run
 * through a void pointer. The Make functions record the routine, the rectangles and the sampling
 * of the whole operation; CutImageBand derives a band from that, and RunImageBandJob calls the
 * stored routine and keeps its result in m_hr. Image descriptions are copied but pixels are only
 * pointed to, so the pixel buffers must outlive the job.
 */
#include "bitmap/pool/KivImageBandJob.h"

#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/pixels/KivMergeRoutines.h"
#include "bitmap/pixels/KivStretchRoutines.h"

namespace Kiv::UX::UI::Bitmap {

namespace {

// The equal-size source rectangle is where the 1:1 sampling starts.
HRESULT RunBlend(const SImageBandJob& job) {
  // The rectangle is rebuilt from the sampling because m_rcSource still describes the whole source
  // after a cut. With source top 10 and a band offset of 16, the start is 2560 + 4096 = 6656, and
  // 6656 >> 8 gives row 26.
  const SImageBandSource& src = job.m_Source[0];
  const LONG nLeft = static_cast<LONG>(src.m_Sampling.m_nStartX >> 8);
  const LONG nTop = static_cast<LONG>(src.m_Sampling.m_nStartY >> 8);
  const RECT rcSrc{nLeft, nTop, nLeft + (job.m_rcDes.right - job.m_rcDes.left),
                   nTop + (job.m_rcDes.bottom - job.m_rcDes.top)};
  return BlendImageRect(&job.m_DesInfo, job.m_pDesPixel, &job.m_rcDes, &src.m_Info, src.m_pPixel, &rcSrc,
                        &job.m_BlendInfo);
}

HRESULT RunStretchBlend(const SImageBandJob& job) {
  const SImageBandSource& src = job.m_Source[0];
  // m_rcSource is passed uncut: it serves as the bound for the sampling, while the moved start
  // selects the band's rows.
  return StretchBlendImageSampled(&job.m_DesInfo, job.m_pDesPixel, &job.m_rcDes, &src.m_Info, src.m_pPixel,
                                  &src.m_rcSource, &src.m_Sampling, &job.m_BlendInfo);
}

HRESULT RunFill(const SImageBandJob& job) {
  return FillImageRect(&job.m_DesInfo, job.m_pDesPixel, &job.m_rcDes, &job.m_Color, &job.m_BlendInfo);
}

HRESULT RunMerge(const SImageBandJob& job) {
  const SImageBandSource& img1 = job.m_Source[0];
  const SImageBandSource& img2 = job.m_Source[1];
  return MergeImageSampled(&job.m_DesInfo, job.m_pDesPixel, &job.m_rcDes, &img1.m_Info, img1.m_pPixel, &img1.m_rcSource,
                           &img1.m_Sampling, &img2.m_Info, img2.m_pPixel, &img2.m_rcSource, &img2.m_Sampling,
                           job.m_nMergeOperation, job.m_dPercent);
}

SImageBandJob MakeJob(HRESULT (*pfnRoutine)(const SImageBandJob&), const SImageStreamInfo& desInfo, BYTE* pDesPixel,
                      const RECT& rcDes) {
  // Value initialisation gives the fields that a kind of job does not set, such as the sources of
  // a fill, defined values that CutImageBand can copy and shift.
  SImageBandJob job{};
  job.m_pfnRoutine = pfnRoutine;
  job.m_DesInfo = desInfo;
  job.m_pDesPixel = pDesPixel;
  job.m_rcDes = rcDes;
  // Stands until the routine has run, so a job that was never run does not read as a success.
  job.m_hr = E_FAIL;
  return job;
}

SImageBandSource MakeSource(const SImageStreamInfo& info, const BYTE* pPixel, const RECT& rc,
                            const SStretchSampling& sampling) {
  return SImageBandSource{info, pPixel, rc, sampling};
}

// A step of 256 moves exactly one source row for each destination row skipped, so the shift by 8
// in RunBlend loses nothing.
SStretchSampling OneToOneSampling(const RECT& rcSrc) {
  return SStretchSampling{static_cast<LONGLONG>(rcSrc.left) * 256, static_cast<LONGLONG>(rcSrc.top) * 256, 256, 256};
}

}  // namespace

SImageBandJob MakeBlendJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                           const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc,
                           const BlendInfo& blendInfo) {
  SImageBandJob job = MakeJob(RunBlend, desInfo, pDesPixel, rcDes);
  // Only the left and top of rcSrc take effect, as RunBlend takes the size from the destination.
  job.m_Source[0] = MakeSource(srcInfo, pSrcPixel, rcSrc, OneToOneSampling(rcSrc));
  job.m_BlendInfo = blendInfo;
  return job;
}

SImageBandJob MakeStretchBlendJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                                  const SImageStreamInfo& srcInfo, const BYTE* pSrcPixel, const RECT& rcSrc,
                                  const BlendInfo& blendInfo) {
  SImageBandJob job = MakeJob(RunStretchBlend, desInfo, pDesPixel, rcDes);
  // The steps are fixed here from the whole rectangles; computed per band, they could truncate
  // differently and leave seams. They divide by the size of rcDes, so it must not be empty.
  job.m_Source[0] = MakeSource(srcInfo, pSrcPixel, rcSrc, CalcStretchSampling(rcDes, rcSrc));
  job.m_BlendInfo = blendInfo;
  return job;
}

SImageBandJob MakeFillJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rc, DWORD color,
                          const BlendInfo& blendInfo) {
  SImageBandJob job = MakeJob(RunFill, desInfo, pDesPixel, rc);
  job.m_Color = color;
  job.m_BlendInfo = blendInfo;
  return job;
}

SImageBandJob MakeMergeJob(const SImageStreamInfo& desInfo, BYTE* pDesPixel, const RECT& rcDes,
                           const SImageStreamInfo& info1, const BYTE* pPixel1, const RECT& rc1,
                           const SImageStreamInfo& info2, const BYTE* pPixel2, const RECT& rc2, int32_t nOperation,
                           double dPercent) {
  SImageBandJob job = MakeJob(RunMerge, desInfo, pDesPixel, rcDes);
  // Each image gets its own steps, so the two sources may differ in size from each other and from
  // the destination.
  job.m_Source[0] = MakeSource(info1, pPixel1, rc1, CalcStretchSampling(rcDes, rc1));
  job.m_Source[1] = MakeSource(info2, pPixel2, rc2, CalcStretchSampling(rcDes, rc2));
  job.m_nMergeOperation = nOperation;
  job.m_dPercent = dPercent;
  return job;
}

// The offset counts rows from the top of the given job. For destination rows 100 to 200, offset 40
// and 20 rows give 140 to 160; with a vertical step of 128 the source start moves by 5120, which
// is 20 source rows.
SImageBandJob CutImageBand(const SImageBandJob& whole, const SImageBand& band) {
  SImageBandJob job = whole;
  job.m_rcDes.top = whole.m_rcDes.top + band.m_nOffset;
  job.m_rcDes.bottom = job.m_rcDes.top + band.m_nRows;
  for (SImageBandSource& source : job.m_Source) source.m_Sampling = SkipStretchRows(source.m_Sampling, band.m_nOffset);
  // Clears any result copied along with the whole job.
  job.m_hr = E_FAIL;
  return job;
}

// The pointer must be to an SImageBandJob that stays alive until m_hr has been read. The routines
// see the job as const, so the result is written only here.
void RunImageBandJob(void* pJob) {
  SImageBandJob& job = *static_cast<SImageBandJob*>(pJob);
  job.m_hr = job.m_pfnRoutine(job);
}

}  // namespace Kiv::UX::UI::Bitmap
