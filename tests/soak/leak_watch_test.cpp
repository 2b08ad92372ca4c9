/*
 * Shows that LeakWatch notices real growth and forgives just what it is told to. One watch sees
 * each kind of resource taken in turn, and has to name that counter; once all are given back it
 * has to be flat again. A second watch is allowed one stuck thread and has to object to two.
 */
#include "tests/soak/leak_watch.h"

#include <cstdlib>

#include <gmock/gmock.h>

#include "common/event.h"
#include "common/scope_exit.h"
#include "common/thread.h"
#include "common/win/gdi.h"
#include "tests/support/stage.h"

namespace test {
namespace {

using testing::HasSubstr;

TEST(LeakWatch, FailsOnADeliberateLeakOfEachKind) {
  YEvent stop;
  stop.Create(/*manual_reset=*/true);
  // Made after the event, whose handle then belongs to the starting figures.
  const LeakWatch watch;
  const auto expect_leak = [&](const std::string& counter) {
    // No patience: the resource is held throughout, so waiting longer could not change the
    // verdict.
    const testing::AssertionResult verdict = watch.IsFlat(0);
    EXPECT_FALSE(verdict) << counter;
    EXPECT_THAT(verdict.message(), HasSubstr(counter + " LEAK"));
  };
  {
    const UniqueHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    expect_leak("kernel handles");
  }
  {
    const UniquePen pen{CreatePen(PS_SOLID, 1, 0)};
    expect_leak("GDI objects");
  }
  {
    const ScopeExit free_slot{[slot = TlsAlloc()] { TlsFree(slot); }};
    expect_leak("TLS slots");
  }
  {
    // Twice the slack, 64 KB against 32 KB, as a smaller block could pass for ordinary variation.
    const UniqueResource<void*, free> block{malloc(2 * LeakWatch::kHeapSlackBytes)};
    EXPECT_TRUE(block);
    expect_leak("heap bytes");
  }
  {
    // Loaded as a resource image, the file is mapped but does not join the loader's list of
    // modules, which keeps this case apart from the next.
    const UniqueModule resources{
        LoadLibraryExW(StagePath(L"yfloatres.dll").c_str(), nullptr,
                       LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE)};
    EXPECT_TRUE(resources);
    expect_leak("mapped files");
  }
  {
    const UniqueModule library{LoadLibraryW(StagePath(L"lmtutil.dll").c_str())};
    EXPECT_TRUE(library);
    expect_leak("modules");
  }
  StartMemberThread(&stop, &YEvent::Wait, INFINITE).reset();
  expect_leak("threads");
  stop.Set();

  // Uses the default patience, as the released thread needs a moment to end.
  EXPECT_TRUE(watch.IsFlat());
}

// A library that never answers may keep its calls' threads, and no more.
TEST(LeakWatch, AllowsTheThreadsThatItIsToldMayStayStuck) {
  YEvent stop;
  stop.Create(/*manual_reset=*/true);
  const ScopeExit release{[&] { stop.Set(); }};
  // Only threads has an allowance; handles stays 0, so the first verdict also needs the stuck
  // thread to leave no extra handle open.
  const LeakWatch watch{{.threads = 1}};
  StartMemberThread(&stop, &YEvent::Wait, INFINITE).reset();
  EXPECT_TRUE(watch.IsFlat(0));
  StartMemberThread(&stop, &YEvent::Wait, INFINITE).reset();
  EXPECT_THAT(watch.IsFlat(0).message(), HasSubstr("threads LEAK"));
}

}  // namespace
}  // namespace test
