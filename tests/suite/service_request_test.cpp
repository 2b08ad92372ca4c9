#include "suite/service_request.h"

#include <cstring>

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/event.h"
#include "common/thread.h"
#include "tests/support/resource_counts.h"
#include "tests/support/waiting.h"

namespace {

constexpr DWORD kShortTimeoutMs = 50;

// The service's side, by literal names and offsets.
class ServiceRequest : public testing::Test {
 protected:
  ServiceRequest() {
    request_.CreateNamed(nullptr, L"Global\\{9D3AEB9C-776B-4c34-8E12-86CFB88DCD94}-test", false);
    reply_.CreateNamed(nullptr, L"Global\\{233D2E1E-1ABB-4e0e-BD10-38D01DE26B9C}-test", true);
  }

  char* view() const { return static_cast<char*>(view_.get()); }

  void Reply(uint32_t word, std::string_view bytes) {
    std::memcpy(view(), &word, 4);
    bytes.copy(view() + 4, bytes.size());
    reply_.Set();
  }

  // Sends `buffer` to a service that answers once. `buffer` becomes what the caller is left with.
  int Exchange(std::string& buffer, uint32_t word, std::string_view bytes) {
    UniqueHandle service = StartThread([&, size = buffer.size()] {
      request_.Wait(test::kPatienceMs);
      received_.assign(view(), 4 + size);
      Reply(word, bytes);
      return 0;
    });
    const int result = Send(buffer, test::kPatienceMs);
    JoinThread(service);
    return result;
  }

  static int Send(std::string& buffer, DWORD timeout_ms, const YEvent* cancel = nullptr) {
    uint32_t length = buffer.size();
    const int result = SendServiceRequest(length, L"test", buffer.data(), timeout_ms, cancel);
    buffer.resize(length);
    return result;
  }

  UniqueHandle mutex_{
      CreateMutexW(nullptr, FALSE, L"Global\\{A5F92A4A-C9AA-46ac-B9EE-F823C74B1788}-test")};
  UniqueHandle mapping_{CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                           L"Global\\{34031B5D-FE74-481b-9F31-38A760DB4C00}-test")};
  UniqueView view_{MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0)};
  YEvent request_;
  YEvent reply_;
  std::string received_;
};

TEST_F(ServiceRequest, CopiesOnlyAReplyThatIsPresentAndFits) {
  const std::string largest(4092, 'x');
  const struct {
    std::string request;
    uint32_t word;
    int result;
    std::string left;
  } cases[] = {
      {"ask", 0x80000002, 0, "ok"},  {"ask", 0x80000000, 0, ""},    {"ask", 0x00000002, 1, "ask"},
      {"ask", 0x80000004, 1, "ask"}, {"ask", 0xFFFFFFFF, 1, "ask"}, {largest, 0x80000002, 0, "ok"},
  };
  const int handles = test::CountKernelHandles();
  for (const auto& [request, word, result, left] : cases) {
    std::string buffer = request;
    EXPECT_EQ(Exchange(buffer, word, "okay"), result) << word;
    EXPECT_EQ(buffer, left);
    EXPECT_EQ(received_, std::string{BytesOf(static_cast<uint32_t>(request.size()))} + request);
    EXPECT_FALSE(reply_.Wait(0));
  }
  EXPECT_EQ(test::CountKernelHandles(), handles);
}

TEST_F(ServiceRequest, RefusesWithoutWriting) {
  std::string buffer(4093, 'x');
  uint32_t length = 1;
  EXPECT_EQ(SendServiceRequest(length, L"test", nullptr, 0), 2);
  EXPECT_EQ(Send(buffer, 0), 3);
  EXPECT_EQ(view()[0] | view()[4], 0);
  EXPECT_EQ(SendServiceRequest(length, L"absent", buffer.data(), 0), 4);
  view_.reset();
  mapping_.reset();
  EXPECT_EQ(SendServiceRequest(length, L"test", buffer.data(), 0), 4);
}

TEST_F(ServiceRequest, DoesNotTakeALateReplyForTheNextOne) {
  std::string buffer = "first";
  EXPECT_EQ(Send(buffer, kShortTimeoutMs), 1);
  Reply(0x80000004, "late");
  buffer = "second";
  EXPECT_EQ(Exchange(buffer, 0x80000005, "right"), 0);
  EXPECT_EQ(buffer, "right");
}

// The service takes a request, gives its answer only after the next request has begun, and then
// answers that one. The first request is cancelled once the service has taken it, so that it is
// overdue however long the service took to come to it.
TEST_F(ServiceRequest, NeverTakesALateReplyForTheNextRequestsAnswer) {
  YEvent taken;
  ASSERT_TRUE(taken.Create(/*manual_reset=*/true));
  const auto serve = [&](const YEvent& go) {
    EXPECT_EQ(taken.Reset(), 0);
    return StartThread([&] {
      request_.Wait(test::kPatienceMs);
      taken.Set();
      go.Wait(test::kPatienceMs);
      Reply(0x80000004, "late");
      request_.Wait(test::kPatienceMs);
      Reply(0x80000005, "right");
      return 0u;
    });
  };

  // Sent while the first is still with the service, the second would have been written over.
  // Instead it waits for the late reply, and fails without sending when that does not come.
  UniqueHandle service = serve(request_);
  std::string buffer = "first";
  EXPECT_EQ(Send(buffer, test::kPatienceMs, &taken), 1);
  buffer = "second";
  EXPECT_EQ(Send(buffer, kShortTimeoutMs), 1);
  EXPECT_EQ(buffer, "second");
  request_.Set();
  ASSERT_TRUE(reply_.Wait(test::kPatienceMs));
  buffer = "third";
  EXPECT_EQ(Send(buffer, test::kPatienceMs), 0);
  EXPECT_EQ(buffer, "right");
  JoinThread(service);

  // A late reply that comes meanwhile lets the next request go ahead.
  YEvent go;
  go.Create(true);
  service = serve(go);
  buffer = "first";
  EXPECT_EQ(Send(buffer, test::kPatienceMs, &taken), 1);
  std::string next_buffer = "second";
  const UniqueHandle next =
      StartThread([&] { return static_cast<unsigned>(Send(next_buffer, test::kPatienceMs)); });
  go.Set();
  ASSERT_TRUE(WaitThreadForever(next));
  DWORD result = 1;
  GetExitCodeThread(next.get(), &result);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(next_buffer, "right");
  JoinThread(service);
}

TEST_F(ServiceRequest, GivesUpOnAHeldMutexAndTakesAnAbandonedOne) {
  YEvent held;
  YEvent die;
  held.Create(true);
  die.Create(true);
  UniqueHandle holder = StartThread([&] {
    WaitForSingleObject(mutex_.get(), INFINITE);
    held.Set();
    return die.Wait(INFINITE);
  });
  held.Wait(INFINITE);
  std::string buffer = "ask";
  EXPECT_EQ(Send(buffer, kShortTimeoutMs), 5);
  EXPECT_EQ(Send(buffer, INFINITE, /*cancel=*/&held), 5);
  die.Set();
  JoinThread(holder);
  EXPECT_EQ(Exchange(buffer, 0x80000002, "ok"), 0);
}

}  // namespace
