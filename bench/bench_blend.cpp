// Blend routines at 1920 x 1080 over raw buffers, next to pixman's SRC, OVER
// and ADD (scaled by nearest neighbour for the stretches), its solid fill and
// memcpy on the same buffers, and some of them again through the
// image stream device, unsplit and split over the worker pool. After the runs
// a summary gives each of ours as a time ratio to those references (below
// 1.00: ours is faster), each split run as a ratio to the unsplit one, and
// the rows of the 24-bit text mask and narrow layer rows at every kernel
// level as ratios to the scalar one.

#include <benchmark/benchmark.h>
#include <pixman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/ImageFactory.h"
#include "bitmap/IKivImageStreamDevice.h"
#include "bitmap/factory/KivImageStreamFactory.h"
#include "bitmap/pixels/KivBlendRoutines.h"
#include "bitmap/pixels/KivFillRoutines.h"
#include "bitmap/pixels/KivMergeRoutines.h"
#include "bitmap/pixels/KivRowKernels.h"
#include "bitmap/pixels/KivStretchRoutines.h"
#include "platform/Sys.h"

namespace {

using Kiv::UX::UI::Bitmap::BlendImageRect;
using Kiv::UX::UI::Bitmap::BlendInfo;
using Kiv::UX::UI::Bitmap::BLENDOP_ADD;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHA_FROM_BRIGHTNESS;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_LAYER;
using Kiv::UX::UI::Bitmap::BLENDOP_ALPHABLEND_NORMAL;
using Kiv::UX::UI::Bitmap::BLENDOP_COPY;
using Kiv::UX::UI::Bitmap::BlendOperation;
using Kiv::UX::UI::Bitmap::CalcImageStride;
using Kiv::UX::UI::Bitmap::FillImageRect;
using Kiv::UX::UI::Bitmap::GetPixelSimdLevel;
using Kiv::UX::UI::Bitmap::GetPredefinedPixelFormat;
using Kiv::UX::UI::Bitmap::GetSupportedPixelSimdLevel;
using Kiv::UX::UI::Bitmap::HIMAGELOCK;
using Kiv::UX::UI::Bitmap::IKivImageStream;
using Kiv::UX::UI::Bitmap::IKivImageStreamDevice;
using Kiv::UX::UI::Bitmap::IKivImageStreamFactory;
using Kiv::UX::UI::Bitmap::MergeImageRect;
using Kiv::UX::UI::Bitmap::MERGEOP_LAYER_BLEND;
using Kiv::UX::UI::Bitmap::MERGEOP_NORMAL;
using Kiv::UX::UI::Bitmap::MergeOperation;
using Kiv::UX::UI::Bitmap::PixelSimdLevel;
using Kiv::UX::UI::Bitmap::SetPixelSimdLevel;
using Kiv::UX::UI::Bitmap::SImageStreamInfo;
using Kiv::UX::UI::Bitmap::StretchBlendImageRect;

constexpr LONG kWidth = 1920;
constexpr LONG kHeight = 1080;

struct AlignedFree {
  void operator()(BYTE* p) const { std::free(p); }
};

struct Image {
  SImageStreamInfo info{};
  std::unique_ptr<BYTE, AlignedFree> pixels;
  BYTE* Bits() const { return pixels.get(); }
  RECT Rect() const { return RECT{0, 0, info.m_nWidth, info.m_nHeight}; }
  size_t Bytes() const { return static_cast<size_t>(info.m_nStride) * info.m_nHeight; }
};

enum class Content { Random, Interface };

// Random: every byte random, so no run of opaque or transparent pixels to skip.
// Interface: what panels look like: runs of opaque and transparent pixels with
// a few anti-aliased ones at their edges.
Image MakeImage(LONG width, LONG height, LONG bpp, Content content, unsigned seed) {
  Image image;
  image.info = SImageStreamInfo{width, height, CalcImageStride(width, bpp), GetPredefinedPixelFormat(bpp)};
  const size_t size = (image.Bytes() + 63) / 64 * 64;
  image.pixels.reset(static_cast<BYTE*>(std::aligned_alloc(64, size)));
  std::mt19937 rng(seed);
  BYTE* p = image.Bits();
  for (size_t i = 0; i < size; ++i) p[i] = static_cast<BYTE>(rng());
  if (content == Content::Interface && bpp == 32) {
    for (LONG y = 0; y < height; ++y) {
      BYTE* row = p + static_cast<size_t>(y) * image.info.m_nStride;
      LONG x = 0;
      while (x < width) {
        const LONG run = 16 + static_cast<LONG>(rng() % 240);
        const unsigned kind = rng() % 10;
        const BYTE alpha = kind < 6 ? 255 : 0;
        for (LONG i = 0; i < run && x < width; ++i, ++x) row[x * 4 + 3] = alpha;
        for (int i = 0; i < 2 && x < width; ++i, ++x) row[x * 4 + 3] = static_cast<BYTE>(rng());
      }
    }
  }
  return image;
}

struct Buffers {
  Image des = MakeImage(kWidth, kHeight, 32, Content::Random, 1);
  Image src = MakeImage(kWidth, kHeight, 32, Content::Random, 2);
  Image srcInterface = MakeImage(kWidth, kHeight, 32, Content::Interface, 3);
  Image src24 = MakeImage(kWidth, kHeight, 24, Content::Random, 4);
  Image second = MakeImage(kWidth, kHeight, 32, Content::Random, 5);
  Image half = MakeImage(kWidth / 2, kHeight / 2, 32, Content::Random, 6);
  Image twice = MakeImage(kWidth * 2, kHeight * 2, 32, Content::Random, 7);
  Image des24 = MakeImage(kWidth, kHeight, 24, Content::Random, 8);
};

Buffers& Bufs() {
  static Buffers buffers;
  return buffers;
}

void SetThroughput(benchmark::State& state, size_t nBytes = Bufs().des.Bytes()) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(nBytes));
}

// Our benchmarks take the kernel level as their argument.
struct Level {
  explicit Level(benchmark::State& state) : m_eSaved(GetPixelSimdLevel()) {
    SetPixelSimdLevel(static_cast<PixelSimdLevel>(state.range(0)));
  }
  ~Level() { SetPixelSimdLevel(m_eSaved); }
  PixelSimdLevel m_eSaved;
};

void RunBlendRect(benchmark::State& state, Image& des, const Image& src, const RECT& rc, BlendOperation op,
                  BYTE alpha) {
  Level level(state);
  const BlendInfo bi{op, alpha, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(BlendImageRect(&des.info, des.Bits(), &rc, &src.info, src.Bits(), &rc, &bi));
    benchmark::ClobberMemory();
  }
  const size_t nPixels = static_cast<size_t>(rc.right - rc.left) * (rc.bottom - rc.top);
  SetThroughput(state, nPixels * des.info.m_PixelFormat.m_nBpp / 8);
}

void RunBlend(benchmark::State& state, const Image& src, BlendOperation op, BYTE alpha) {
  RunBlendRect(state, Bufs().des, src, Bufs().des.Rect(), op, alpha);
}

void RunStretch(benchmark::State& state, const Image& src, BlendOperation op) {
  Level level(state);
  Image& des = Bufs().des;
  const RECT rcDes = des.Rect(), rcSrc = src.Rect();
  const BlendInfo bi{op, 255, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(StretchBlendImageRect(&des.info, des.Bits(), &rcDes, &src.info, src.Bits(), &rcSrc, &bi));
    benchmark::ClobberMemory();
  }
  SetThroughput(state);
}

void RunFillInto(benchmark::State& state, Image& des, BlendOperation op, DWORD color) {
  Level level(state);
  const RECT rc = des.Rect();
  const BlendInfo bi{op, 255, 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(FillImageRect(&des.info, des.Bits(), &rc, &color, &bi));
    benchmark::ClobberMemory();
  }
  SetThroughput(state, des.Bytes());
}

void RunFill(benchmark::State& state, BlendOperation op, DWORD color) { RunFillInto(state, Bufs().des, op, color); }

void RunMerge(benchmark::State& state, MergeOperation op) {
  Level level(state);
  Buffers& b = Bufs();
  const RECT rc = b.des.Rect();
  for (auto _ : state) {
    benchmark::DoNotOptimize(MergeImageRect(&b.des.info, b.des.Bits(), &rc, &b.src.info, b.src.Bits(), &rc,
                                            &b.second.info, b.second.Bits(), &rc, op, 37.5));
    benchmark::ClobberMemory();
  }
  SetThroughput(state);
}

void Copy32(benchmark::State& s) { RunBlend(s, Bufs().src, BLENDOP_COPY, 255); }
void Normal32(benchmark::State& s) { RunBlend(s, Bufs().src, BLENDOP_ALPHABLEND_NORMAL, 255); }
void Normal32Interface(benchmark::State& s) { RunBlend(s, Bufs().srcInterface, BLENDOP_ALPHABLEND_NORMAL, 255); }
void Normal32HalfAlpha(benchmark::State& s) { RunBlend(s, Bufs().src, BLENDOP_ALPHABLEND_NORMAL, 128); }
void Layer32(benchmark::State& s) { RunBlend(s, Bufs().src, BLENDOP_ALPHABLEND_LAYER, 255); }
void Layer32Interface(benchmark::State& s) { RunBlend(s, Bufs().srcInterface, BLENDOP_ALPHABLEND_LAYER, 255); }
void Normal32From24(benchmark::State& s) { RunBlend(s, Bufs().src24, BLENDOP_ALPHABLEND_NORMAL, 200); }
void Add32(benchmark::State& s) { RunBlend(s, Bufs().src, BLENDOP_ADD, 255); }
void StretchCopyX2(benchmark::State& s) { RunStretch(s, Bufs().half, BLENDOP_COPY); }
void StretchCopyHalf(benchmark::State& s) { RunStretch(s, Bufs().twice, BLENDOP_COPY); }
void StretchNormalX2(benchmark::State& s) { RunStretch(s, Bufs().half, BLENDOP_ALPHABLEND_NORMAL); }
void StretchNormalHalf(benchmark::State& s) { RunStretch(s, Bufs().twice, BLENDOP_ALPHABLEND_NORMAL); }
void FillCopy(benchmark::State& s) { RunFill(s, BLENDOP_COPY, 0xFF336699u); }
void FillNormal(benchmark::State& s) { RunFill(s, BLENDOP_ALPHABLEND_NORMAL, 0x80336699u); }
void MergeNormal(benchmark::State& s) { RunMerge(s, MERGEOP_NORMAL); }
void MergeLayer(benchmark::State& s) { RunMerge(s, MERGEOP_LAYER_BLEND); }

// A text panel's mask: cleared by a copy fill into 24 bits, its coverage
// turned into the text image's alpha; and the layer of narrow rows, whose
// tails are a large part of them.
void Copy24From32(benchmark::State& s) {
  RunBlendRect(s, Bufs().des24, Bufs().src, Bufs().des24.Rect(), BLENDOP_COPY, 255);
}
void Copy32From24(benchmark::State& s) { RunBlend(s, Bufs().src24, BLENDOP_COPY, 255); }
void FillCopy24(benchmark::State& s) { RunFillInto(s, Bufs().des24, BLENDOP_COPY, 0); }
void AlphaFromBrightness32From24(benchmark::State& s) { RunBlend(s, Bufs().src24, BLENDOP_ALPHA_FROM_BRIGHTNESS, 0); }
// A short label's rows: a few groups and a tail.
void Copy24From32Width45(benchmark::State& s) {
  RunBlendRect(s, Bufs().des24, Bufs().src, RECT{0, 0, 45, kHeight}, BLENDOP_COPY, 255);
}
void AlphaFromBrightness32From24Width45(benchmark::State& s) {
  RunBlendRect(s, Bufs().des, Bufs().src24, RECT{0, 0, 45, kHeight}, BLENDOP_ALPHA_FROM_BRIGHTNESS, 0);
}
void Layer32Width7(benchmark::State& s) {
  RunBlendRect(s, Bufs().des, Bufs().srcInterface, RECT{0, 0, 7, kHeight}, BLENDOP_ALPHABLEND_LAYER, 255);
}
void Layer32Width30(benchmark::State& s) {
  RunBlendRect(s, Bufs().des, Bufs().srcInterface, RECT{0, 0, 30, kHeight}, BLENDOP_ALPHABLEND_LAYER, 255);
}

pixman_image_t* Wrap(const Image& image) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, image.info.m_nWidth, image.info.m_nHeight,
                                  reinterpret_cast<uint32_t*>(image.Bits()), image.info.m_nStride);
}

void RunPixman(benchmark::State& state, pixman_op_t op, const Image& src) {
  pixman_image_t* pDes = Wrap(Bufs().des);
  pixman_image_t* pSrc = Wrap(src);
  for (auto _ : state) {
    pixman_image_composite32(op, pSrc, nullptr, pDes, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(pSrc);
  pixman_image_unref(pDes);
  SetThroughput(state);
}

// The fair reference of a stretch: pixman's nearest-neighbour scaling of
// the same source onto the whole destination.
void RunPixmanScaled(benchmark::State& state, pixman_op_t op, const Image& src) {
  pixman_image_t* pDes = Wrap(Bufs().des);
  pixman_image_t* pSrc = Wrap(src);
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(double(src.info.m_nWidth) / kWidth),
                              pixman_double_to_fixed(double(src.info.m_nHeight) / kHeight));
  pixman_image_set_transform(pSrc, &transform);
  pixman_image_set_filter(pSrc, PIXMAN_FILTER_NEAREST, nullptr, 0);
  for (auto _ : state) {
    pixman_image_composite32(op, pSrc, nullptr, pDes, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(pSrc);
  pixman_image_unref(pDes);
  SetThroughput(state);
}

// The fair reference of a copy fill: pixman's solid fill.
void PixmanSolidFill(benchmark::State& state) {
  Image& des = Bufs().des;
  for (auto _ : state) {
    pixman_fill(reinterpret_cast<uint32_t*>(des.Bits()), des.info.m_nStride / 4, 32, 0, 0, kWidth, kHeight,
                0xFF336699u);
    benchmark::ClobberMemory();
  }
  SetThroughput(state);
}

void PixmanSrc(benchmark::State& s) { RunPixman(s, PIXMAN_OP_SRC, Bufs().src); }
void PixmanSrcScaledX2(benchmark::State& s) { RunPixmanScaled(s, PIXMAN_OP_SRC, Bufs().half); }
void PixmanSrcScaledHalf(benchmark::State& s) { RunPixmanScaled(s, PIXMAN_OP_SRC, Bufs().twice); }
void PixmanOverScaledX2(benchmark::State& s) { RunPixmanScaled(s, PIXMAN_OP_OVER, Bufs().half); }
void PixmanOverScaledHalf(benchmark::State& s) { RunPixmanScaled(s, PIXMAN_OP_OVER, Bufs().twice); }
void PixmanOver(benchmark::State& s) { RunPixman(s, PIXMAN_OP_OVER, Bufs().src); }
void PixmanOverInterface(benchmark::State& s) { RunPixman(s, PIXMAN_OP_OVER, Bufs().srcInterface); }
void PixmanAdd(benchmark::State& s) { RunPixman(s, PIXMAN_OP_ADD, Bufs().src); }

void Memcpy(benchmark::State& state) {
  Buffers& b = Bufs();
  for (auto _ : state) {
    std::memcpy(b.des.Bits(), b.src.Bits(), b.des.Bytes());
    benchmark::ClobberMemory();
  }
  SetThroughput(state);
}

struct OurBenchmark {
  const char* name;
  void (*fn)(benchmark::State&);
  const char* reference;  // the pixman operation it is naturally compared with
};

const OurBenchmark kOurs[] = {
    {"Copy32", Copy32, "PixmanSrc"},
    {"Normal32", Normal32, "PixmanOver"},
    {"Normal32Interface", Normal32Interface, "PixmanOverInterface"},
    {"Normal32HalfAlpha", Normal32HalfAlpha, "PixmanOver"},
    {"Layer32", Layer32, "PixmanOver"},
    {"Layer32Interface", Layer32Interface, "PixmanOverInterface"},
    {"Normal32From24", Normal32From24, "PixmanOver"},
    {"Add32", Add32, "PixmanAdd"},
    {"StretchCopyX2", StretchCopyX2, "PixmanSrcScaledX2"},
    {"StretchCopyHalf", StretchCopyHalf, "PixmanSrcScaledHalf"},
    {"StretchNormalX2", StretchNormalX2, "PixmanOverScaledX2"},
    {"StretchNormalHalf", StretchNormalHalf, "PixmanOverScaledHalf"},
    {"FillCopy", FillCopy, "PixmanSolidFill"},
    {"FillNormal", FillNormal, "PixmanOver"},
    {"MergeNormal", MergeNormal, "PixmanOver"},
    {"MergeLayer", MergeLayer, "PixmanOver"},
};

struct RowBenchmark {
  const char* name;
  void (*fn)(benchmark::State&);
};

const RowBenchmark kRows[] = {
    {"Copy24From32", Copy24From32},
    {"Copy32From24", Copy32From24},
    {"FillCopy24", FillCopy24},
    {"AlphaFromBrightness32From24", AlphaFromBrightness32From24},
    {"Copy24From32Width45", Copy24From32Width45},
    {"AlphaFromBrightness32From24Width45", AlphaFromBrightness32From24Width45},
    {"Layer32Width7", Layer32Width7},
    {"Layer32Width30", Layer32Width30},
};

// Split variants: the same operations through the image stream device, as
// "<name>/split" with the processor count as argument. A device made while
// the count is 1 never splits; one made with the machine's count cuts bands
// for the worker pool.
struct DeviceImages {
  std::shared_ptr<IKivImageStream> des, src, src24, second, half, twice;
};

IKivImageStreamFactory& Factory() { return kiv::bench::ImageFactory(); }

// A stream with the raw image's pixels, so that both kinds of run see the same bytes.
std::shared_ptr<IKivImageStream> StreamOf(const Image& image) {
  std::shared_ptr<IKivImageStream> p;
  SImageStreamInfo info{};
  BYTE* pPixel = nullptr;
  HIMAGELOCK hLock = nullptr;
  const SImageStreamInfo& want = image.info;
  if (FAILED(Factory().CreateImage(want.m_nWidth, want.m_nHeight, want.m_PixelFormat.m_nBpp, &p)) ||
      FAILED(p->GetImageInfo(&info)) || info.m_nStride != want.m_nStride || FAILED(p->LockImage(&pPixel, &hLock))) {
    std::abort();
  }
  std::memcpy(pPixel, image.Bits(), image.Bytes());
  p->UnlockImage(hLock);
  return p;
}

DeviceImages& Streams() {
  static DeviceImages images = [] {
    Buffers& b = Bufs();
    return DeviceImages{StreamOf(b.des),    StreamOf(b.src),  StreamOf(b.src24),
                        StreamOf(b.second), StreamOf(b.half), StreamOf(b.twice)};
  }();
  return images;
}

DWORD MachineProcessorCount() { return kiv::bench::MachineProcessorCount(); }

std::shared_ptr<IKivImageStreamDevice> MakeDevice(DWORD nProcessors) {
  return kiv::bench::MakeImageDevice(nProcessors);
}

// One device operation over the whole destination: a blend of src (stretched
// when its size differs), a fill with a half-transparent colour, or a merge
// of src and second.
struct SplitBenchmark {
  const char* name;  // the routine it runs, as named above
  enum Kind { kBlend, kFill, kMerge } kind;
  std::shared_ptr<IKivImageStream> DeviceImages::*src;
  int op;  // BlendOperation, or MergeOperation for a merge
  BYTE alpha;
};

const SplitBenchmark kSplit[] = {
    {"Copy32", SplitBenchmark::kBlend, &DeviceImages::src, BLENDOP_COPY, 255},
    {"Normal32", SplitBenchmark::kBlend, &DeviceImages::src, BLENDOP_ALPHABLEND_NORMAL, 255},
    {"Layer32", SplitBenchmark::kBlend, &DeviceImages::src, BLENDOP_ALPHABLEND_LAYER, 255},
    {"Normal32From24", SplitBenchmark::kBlend, &DeviceImages::src24, BLENDOP_ALPHABLEND_NORMAL, 200},
    {"StretchCopyX2", SplitBenchmark::kBlend, &DeviceImages::half, BLENDOP_COPY, 255},
    {"StretchNormalHalf", SplitBenchmark::kBlend, &DeviceImages::twice, BLENDOP_ALPHABLEND_NORMAL, 255},
    {"FillNormal", SplitBenchmark::kFill, nullptr, BLENDOP_ALPHABLEND_NORMAL, 255},
    {"MergeNormal", SplitBenchmark::kMerge, &DeviceImages::src, MERGEOP_NORMAL, 255},
    {"MergeLayer", SplitBenchmark::kMerge, &DeviceImages::src, MERGEOP_LAYER_BLEND, 255},
};

HRESULT RunDeviceOp(IKivImageStreamDevice& device, DeviceImages& images, const SplitBenchmark& b) {
  IKivImageStream* pDes = images.des.get();
  const RECT rcDes{0, 0, kWidth, kHeight};
  const BlendInfo bi{static_cast<BlendOperation>(b.op), b.alpha, 0};
  if (b.kind == SplitBenchmark::kFill) {
    const DWORD color = 0x80336699u;
    return device.ImageStreamRegionFill(pDes, &rcDes, &color, &bi);
  }
  IKivImageStream* pSrc = (images.*b.src).get();
  if (b.kind == SplitBenchmark::kMerge) return device.MergeImageStream(pDes, pSrc, images.second.get(), b.op, 37.5);
  SImageStreamInfo info{};
  pSrc->GetImageInfo(&info);
  const RECT rcSrc{0, 0, info.m_nWidth, info.m_nHeight};
  return device.ImageStreamBlend(pDes, &rcDes, pSrc, &rcSrc, &bi);
}

void RunSplit(benchmark::State& state, const SplitBenchmark* b) {
  const std::shared_ptr<IKivImageStreamDevice> device = MakeDevice(static_cast<DWORD>(state.range(0)));
  DeviceImages& images = Streams();
  for (auto _ : state) {
    if (FAILED(RunDeviceOp(*device, images, *b))) {
      state.SkipWithError("the device operation failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  SetThroughput(state);
}

std::string SplitName(const SplitBenchmark& b, DWORD nProcessors) {
  return std::string(b.name) + "/split/processors:" + std::to_string(nProcessors);
}

// Medians of several repetitions: the machine may be busy with other work.
constexpr int kRepetitions = 5;

benchmark::internal::Benchmark* Configure(benchmark::internal::Benchmark* b) {
  return b->Unit(benchmark::kMicrosecond)->MinTime(0.1)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

void RegisterAll() {
  const int best = static_cast<int>(GetSupportedPixelSimdLevel());
  for (const OurBenchmark& b : kOurs)
    Configure(benchmark::RegisterBenchmark(b.name, b.fn)->Arg(best)->Arg(0)->ArgName("level"));
  for (const RowBenchmark& b : kRows) {
    auto* p = benchmark::RegisterBenchmark(b.name, b.fn);
    for (int level = 0; level <= best; ++level) p->Arg(level);
    Configure(p->ArgName("level"));
  }
  Configure(benchmark::RegisterBenchmark("PixmanSrc", PixmanSrc));
  Configure(benchmark::RegisterBenchmark("PixmanOver", PixmanOver));
  Configure(benchmark::RegisterBenchmark("PixmanOverInterface", PixmanOverInterface));
  Configure(benchmark::RegisterBenchmark("PixmanAdd", PixmanAdd));
  Configure(benchmark::RegisterBenchmark("PixmanSrcScaledX2", PixmanSrcScaledX2));
  Configure(benchmark::RegisterBenchmark("PixmanSrcScaledHalf", PixmanSrcScaledHalf));
  Configure(benchmark::RegisterBenchmark("PixmanOverScaledX2", PixmanOverScaledX2));
  Configure(benchmark::RegisterBenchmark("PixmanOverScaledHalf", PixmanOverScaledHalf));
  Configure(benchmark::RegisterBenchmark("PixmanSolidFill", PixmanSolidFill));
  Configure(benchmark::RegisterBenchmark("Memcpy", Memcpy));
  const DWORD machine = MachineProcessorCount();
  for (const SplitBenchmark& b : kSplit) {
    auto* p = benchmark::RegisterBenchmark((std::string(b.name) + "/split").c_str(), RunSplit, &b)->Arg(1);
    if (machine > 1) p->Arg(machine);
    Configure(p->ArgName("processors"));
  }
}

// Keeps every run's time per iteration while printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  RecordingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const std::string& args = run.run_name.args;
      const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
      if (median || (run.run_type == Run::RT_Iteration && !m_Times.count(name))) {
        m_Times[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    const auto it = m_Times.find(name);
    return it == m_Times.end() ? 0.0 : it->second;
  }

 private:
  std::map<std::string, double> m_Times;
};

void PrintSplitSummary(const RecordingReporter& reporter) {
  const DWORD machine = MachineProcessorCount();
  const int best = static_cast<int>(GetSupportedPixelSimdLevel());
  std::printf(
      "\nMedian times through the image stream device at %ldx%ld, one processor vs %lu"
      " (split / single; below 1.00 the split is faster)\n",
      long(kWidth), long(kHeight), static_cast<unsigned long>(machine));
  if (machine < 2) {
    std::printf("This machine has one processor: nothing is split.\n");
    return;
  }
  std::printf("%-20s %12s %12s %12s %14s\n", "operation", "routine us", "single us", "split us", "split/single");
  for (const SplitBenchmark& b : kSplit) {
    const double single = reporter.Time(SplitName(b, 1));
    const double split = reporter.Time(SplitName(b, machine));
    if (single == 0.0 || split == 0.0) continue;
    const double routine = reporter.Time(std::string(b.name) + "/level:" + std::to_string(best));
    const std::string routineText = routine == 0.0 ? "-" : std::to_string(std::lround(routine));  // filtered out
    std::printf("%-20s %12s %12.0f %12.0f %14.2f\n", b.name, routineText.c_str(), single, split, split / single);
  }
}

void PrintRowSummary(const RecordingReporter& reporter) {
  const int best = static_cast<int>(GetSupportedPixelSimdLevel());
  std::printf("\nMedian times of rows at every kernel level (level / scalar; below 1.00 the level is faster)\n");
  std::printf("%-36s %10s %10s %10s %12s %12s\n", "row", "scalar us", "sse2 us", "avx2 us", "sse2/scalar",
              "avx2/scalar");
  for (const RowBenchmark& b : kRows) {
    double t[3] = {0.0, 0.0, 0.0};
    for (int level = 0; level <= best; ++level)
      t[level] = reporter.Time(std::string(b.name) + "/level:" + std::to_string(level));
    if (t[0] == 0.0) continue;
    std::printf("%-36s %10.1f %10.1f %10.1f %12.2f %12.2f\n", b.name, t[0], t[1], t[2], t[1] / t[0], t[2] / t[0]);
  }
}

void PrintSummary(const RecordingReporter& reporter) {
  const int best = static_cast<int>(GetSupportedPixelSimdLevel());
  const double memcpyTime = reporter.Time("Memcpy");
  std::printf("\nMedian time ratios at %ldx%ld, single thread (ours / reference; below 1.00 ours is faster)\n",
              long(kWidth), long(kHeight));
  std::printf("%-20s %10s %10s %14s %14s %8s %8s %8s %8s\n", "ours", "us", "scalar us", "reference", "vs reference",
              "vs SRC", "vs OVER", "vs ADD", "vs memcpy");
  for (const OurBenchmark& b : kOurs) {
    const double t = reporter.Time(std::string(b.name) + "/level:" + std::to_string(best));
    const double scalar = reporter.Time(std::string(b.name) + "/level:0");
    if (t == 0.0) continue;
    auto ratio = [&](const std::string& ref) {
      const double r = reporter.Time(ref);
      return r == 0.0 ? 0.0 : t / r;
    };
    std::printf("%-20s %10.0f %10.0f %14s %14.2f %8.2f %8.2f %8.2f %8.2f\n", b.name, t, scalar,
                std::string(b.reference).substr(6).c_str(), ratio(b.reference), ratio("PixmanSrc"), ratio("PixmanOver"),
                ratio("PixmanAdd"), memcpyTime == 0.0 ? 0.0 : t / memcpyTime);
  }
  std::printf(
      "Targets: Normal32, Layer32 and MergeLayer vs OVER <= 1.00; Copy32 vs memcpy <= 1.10;\n"
      "         Normal32Interface vs OverInterface <= 0.67 (OVER takes 1.5 times as long)\n");
  PrintSplitSummary(reporter);
  PrintRowSummary(reporter);
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  RecordingReporter reporter;
  return kiv::bench::RunBenchmarks(argc, argv, {.pReporter = &reporter, .afterRuns = [&] { PrintSummary(reporter); }});
}
