#include "tests/support/resource_counts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/event.h"
#include "common/thread.h"
#include "common/win/gdi.h"
#include "tests/support/stage.h"
#include "tests/support/waiting.h"

namespace {

// Every leak check in the tree rests on these counters, so each is shown a deliberate leak.
TEST(ResourceCounts, SeeALeakAndSeeItsOwnerFreeIt) {
  const int handles = test::CountKernelHandles();
  const int objects = test::CountGdiObjects();
  const int threads = test::CountThreads();
  const size_t bytes = test::CountHeapBytes();
  constexpr size_t kBlockSize = 100'000;
  {
    YEvent stop;
    stop.Create(true);
    const UniquePen pen{CreatePen(PS_SOLID, 1, 0)};
    const UniqueResource<void*, free> block{malloc(kBlockSize)};
    UniqueHandle thread = StartMemberThread(&stop, &YEvent::Wait, INFINITE);

    EXPECT_EQ(test::CountKernelHandles(), handles + 2);
    EXPECT_EQ(test::CountGdiObjects(), objects + 1);
    EXPECT_EQ(test::CountThreads(), threads + 1);
    EXPECT_GE(test::CountHeapBytes(), bytes + kBlockSize);
    EXPECT_TRUE(block);

    stop.Set();
    JoinThread(thread);
  }
  EXPECT_EQ(test::CountKernelHandles(), handles);
  EXPECT_EQ(test::CountGdiObjects(), objects);
  EXPECT_TRUE(test::WaitUntil([&] { return test::CountThreads() == threads; }));
  EXPECT_LT(test::CountHeapBytes(), bytes + kBlockSize);
}

// A test counts, then waits while pumping messages for what it counts to settle: that first wait of
// its thread must not look like a leak. Each round's thread is new and has never waited so.
TEST(ResourceCounts, CountNoHandleForAThreadsFirstWaitForMessages) {
  for (int round = 0; round < 3; ++round) {
    int before = 0;
    int after = 0;
    UniqueHandle thread = StartThread([&]() -> unsigned {
      before = test::CountKernelHandles();
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
      after = test::CountKernelHandles();
      return 0;
    });
    JoinThread(thread);
    EXPECT_EQ(after, before) << "round " << round;
  }
}

// What a load of the module may leave behind: a library, or one mapped for its resources alone.
// Once loaded, a library may leave behind what it imports, so each is loaded once beforehand.
TEST(ResourceCounts, SeeALibraryAndAMappingAndTheirOwnerFreeThem) {
  const auto map_resources = [] {
    return UniqueModule{LoadLibraryExW(test::StagePath(L"yfloatres.dll").c_str(), nullptr,
                                       LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE)};
  };
  const auto load = [] {
    return UniqueModule{LoadLibraryW(test::StagePath(L"lmtutil.dll").c_str())};
  };
  ASSERT_TRUE(map_resources() && load());

  const int mapped = test::CountMappedFiles();
  const int modules = test::CountModules();
  {
    const UniqueModule resources = map_resources();
    EXPECT_EQ(test::CountMappedFiles(), mapped + 1);
    EXPECT_EQ(test::CountModules(), modules);
  }
  EXPECT_EQ(test::CountMappedFiles(), mapped);
  {
    const UniqueModule library = load();
    EXPECT_EQ(test::CountMappedFiles(), mapped + 1);
    EXPECT_EQ(test::CountModules(), modules + 1);
  }
  EXPECT_EQ(test::CountMappedFiles(), mapped);
  EXPECT_EQ(test::CountModules(), modules);
}

}  // namespace
