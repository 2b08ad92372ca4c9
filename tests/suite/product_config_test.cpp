#include "suite/product_config.h"

#include <gtest/gtest.h>

#include "tests/support/registry_value.h"
#include "tests/support/slots.h"
#include "tests/support/stage.h"

namespace gx {
namespace {

using test::CallSlot;
using test::CallStdcallSlot;

constexpr wchar_t kSuiteKey[] = L"software\\corvane\\antivirus";

TEST(DomainTransfer, RewritesWhatTheInstalledLibraryKnows) {
  test::MoveStageFile(L"lmtutil.dll", L"suite\\lmtutil.dll");
  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", test::StagePath(L"suite")};
  const DomainUtil* util = YPelmoraProductConfig::GetInstance();
  EXPECT_EQ(TransferDomain(util, L"http://127.0.0.1/a"), L"http://localhost/a");
  EXPECT_EQ(TransferDomain(util, L"http://127.0.0.2/a"), L"http://127.0.0.2/a");
}

TEST(DomainTransfer, LooksForTheLibraryOnlyOnce) {
  test::MoveStageFile(L"lmtutil.dll", L"aside.bin");
  EXPECT_EQ(TransferDomain(YPelmoraProductConfig::GetInstance(), L"127.0.0.1"), L"127.0.0.1");
  test::MoveStageFile(L"aside.bin", L"lmtutil.dll");
  EXPECT_EQ(YPelmoraProductConfig::GetInstance(), nullptr);
}

// The callback's two slots, which take their object as member functions do.
std::wstring answers[2];
void TEST_MEMBER_CALL SetAddress(void*, const wchar_t* text) { answers[0] = text; }
void TEST_MEMBER_CALL SetDomain(void*, const wchar_t* text) { answers[1] = text; }
using Slot = void(TEST_MEMBER_CALL*)(void*, const wchar_t*);
constexpr Slot kCallbackTable[] = {SetAddress, SetDomain};

TEST(DomainTransferBorder, Slots) {
  const test::ScopedRegistryValue folder{kSuiteKey, L"ProgramPath", L"C:\\Suite"};
  YPelmoraProductConfig config;
  EXPECT_EQ(CallSlot<int>(&config, 0), 1);
  EXPECT_STREQ(CallSlot<const wchar_t*>(&config, 1), L"C:\\Suite\\data");
  EXPECT_STREQ(CallSlot<const wchar_t*>(&config, 2), L"C:\\Suite\\");
  EXPECT_EQ(CallSlot<int>(&config, 3), 0);

  // A callback as another compiler would lay it out.
  const Slot* callback = kCallbackTable;
  void* object = nullptr;
  GetExport<HRESULT(__stdcall*)(const GUID*, void**)>(
      LoadLibraryW(L"lmtutil.dll"), "DllGetClassObject")(&IDomainTransfer::kClassId, &object);
  EXPECT_TRUE(CallStdcallSlot<int>(object, 2, &config));
  EXPECT_TRUE(CallStdcallSlot<bool>(object, 4, L"//127.0.0.1", &callback));
  EXPECT_EQ(answers[0] + L' ' + answers[1], L"//localhost localhost");
  CallStdcallSlot<void>(object, 3);
}

}  // namespace
}  // namespace gx
