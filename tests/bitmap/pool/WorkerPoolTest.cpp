// The worker pool: eight threads made on the first split and reused, one
// split at a time in the process, and threads that end with their pool.

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "bitmap/pool/KivImageBandOperations.h"
#include "tests/bitmap/support/BandExecuters.h"
#include "tests/bitmap/support/TestImage.h"

namespace kiv::test {
namespace {

using namespace Kiv::UX::UI::Bitmap;
using CAsyncExecuter = CKivImageStreamDevice::CAsyncExecuter;

HRESULT FillWhite(IKivImageBandExecuter& executer, DWORD nProcessors, ModelImage& des) {
  const BlendInfo copy{BLENDOP_COPY, 255, 0};
  const RECT rc{0, 0, des.info.m_nWidth, des.info.m_nHeight};
  return FillImageBands(SImageBandContext{&executer, nProcessors, 1}, des.info, des.bytes.data(), rc, 0xFFFFFFFFu,
                        copy);
}

TEST(WorkerPool, OneProcessorNeverMakesWorkers) {
  std::mt19937 rng(1);
  ModelImage des = MakeImage(Fmt::F32, 300, 200, rng);
  CExecuter pool;
  EXPECT_EQ(FillWhite(pool, 1, des), S_OK);
  EXPECT_EQ(pool.GetWorkerCount(), 0);
  EXPECT_EQ(des.bytes[0], 0xFF);
}

TEST(WorkerPool, FirstSplitMakesEightWorkersThatStay) {
  std::mt19937 rng(2);
  ModelImage des = MakeImage(Fmt::F32, 300, 200, rng);
  const int nBefore = CExecuter::GetRunningWorkerCount();
  {
    CExecuter pool;
    EXPECT_EQ(pool.GetWorkerCount(), 0);
    EXPECT_EQ(FillWhite(pool, 4, des), S_OK);
    EXPECT_EQ(pool.GetWorkerCount(), CExecuter::kWorkerCount);
    EXPECT_EQ(CExecuter::GetRunningWorkerCount(), nBefore + CExecuter::kWorkerCount);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(FillWhite(pool, 16, des), S_OK);
    EXPECT_EQ(pool.GetWorkerCount(), CExecuter::kWorkerCount);
    EXPECT_EQ(CExecuter::GetRunningWorkerCount(), nBefore + CExecuter::kWorkerCount);
  }
  // The destructor has stopped every worker and waited for it.
  EXPECT_EQ(CExecuter::GetRunningWorkerCount(), nBefore);
}

TEST(WorkerPool, PoolThatNeverSplitOnlyEndsItsLock) {
  const int nBefore = CExecuter::GetRunningWorkerCount();
  { CExecuter pool; }
  EXPECT_EQ(CExecuter::GetRunningWorkerCount(), nBefore);
}

// More jobs than workers in one batch: each worker takes several, every job
// runs once, and all have finished when the batch ends.
TEST(WorkerPool, BatchRunsEveryJobBeforeItEnds) {
  CExecuter pool;
  struct Job {
    int runs = 0;
  };
  std::vector<Job> jobs(40);
  {
    CAsyncExecuter batch(pool);
    for (Job& job : jobs) {
      ASSERT_EQ(batch.DoAsyncExecute([](void* p) { ++static_cast<Job*>(p)->runs; }, &job), S_OK);
    }
  }
  for (const Job& job : jobs) EXPECT_EQ(job.runs, 1);
}

// Jobs whose workers have not woken when the batch ends run on the calling
// thread, once each; the workers, woken later, leave them alone.
TEST(WorkerPool, BatchRunsTheJobsNoWorkerHasBegun) {
  CExecuter pool;
  struct Job {
    std::thread::id thread;
    int runs = 0;
  };
  std::vector<Job> jobs(CExecuter::kWorkerCount);
  CExecuter::HoldWorkers(true);
  {
    CAsyncExecuter batch(pool);
    for (Job& job : jobs) {
      ASSERT_EQ(batch.DoAsyncExecute(
                    [](void* p) {
                      Job& j = *static_cast<Job*>(p);
                      j.thread = std::this_thread::get_id();
                      ++j.runs;
                    },
                    &job),
                S_OK);
    }
  }
  CExecuter::HoldWorkers(false);
  for (const Job& job : jobs) {
    EXPECT_EQ(job.runs, 1);
    EXPECT_EQ(job.thread, std::this_thread::get_id());
  }
  // The pool serves the next batch with the same workers.
  std::mt19937 rng(3);
  ModelImage des = MakeImage(Fmt::F32, 300, 200, rng);
  EXPECT_EQ(FillWhite(pool, 8, des), S_OK);
  EXPECT_EQ(des.At(299, 199)[0], 0xFF);
}

// Two threads start a batch together; the batch lock lets one run all its
// jobs before the other's first job starts.
TEST(WorkerPool, TwoBatchesRunOneAfterTheOther) {
  CExecuter pool;
  struct Log {
    std::mutex mutex;
    std::vector<int> entries;
  } log;
  struct Job {
    Log* pLog;
    int nBatch;
  };
  std::latch start(2);
  auto runBatch = [&](int nBatch) {
    std::vector<Job> jobs(8, Job{&log, nBatch});
    start.arrive_and_wait();
    CAsyncExecuter batch(pool);
    for (Job& job : jobs) {
      EXPECT_EQ(batch.DoAsyncExecute(
                    [](void* p) {
                      Job& j = *static_cast<Job*>(p);
                      std::lock_guard<std::mutex> guard(j.pLog->mutex);
                      j.pLog->entries.push_back(j.nBatch);
                    },
                    &job),
                S_OK);
    }
  };
  std::thread a(runBatch, 1), b(runBatch, 2);
  a.join();
  b.join();
  ASSERT_EQ(log.entries.size(), 16u);
  for (size_t i = 1; i < 8; ++i) EXPECT_EQ(log.entries[i], log.entries[0]);
  for (size_t i = 9; i < 16; ++i) EXPECT_EQ(log.entries[i], log.entries[8]);
  EXPECT_NE(log.entries[0], log.entries[8]);
}

// The process-wide pool serves every device; split operations from several
// threads at once each draw their own image completely.
TEST(WorkerPool, SplitsFromSeveralThreadsShareTheProcessPool) {
  std::vector<ModelImage> images;
  std::mt19937 rng(3);
  for (int i = 0; i < 4; ++i) images.push_back(MakeImage(Fmt::F32, 200, 120, rng));
  std::vector<std::thread> threads;
  for (ModelImage& image : images) {
    threads.emplace_back([&image] {
      for (int i = 0; i < 5; ++i) EXPECT_EQ(FillWhite(CExecuter::GetProcessExecuter(), 8, image), S_OK);
    });
  }
  for (std::thread& t : threads) t.join();
  for (const ModelImage& image : images) {
    for (LONG y = 0; y < 120; ++y) {
      const BYTE* row = image.At(0, y);
      EXPECT_TRUE(std::all_of(row, row + 200 * 4, [](BYTE b) { return b == 0xFF; })) << "row " << y;
    }
  }
}

}  // namespace
}  // namespace kiv::test
