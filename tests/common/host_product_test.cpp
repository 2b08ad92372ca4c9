#include "common/host_product.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/paths.h"
#include "tests/support/registry_value.h"
#include "tests/support/stage.h"

namespace {

using test::ScopedRegistryValue;

constexpr wchar_t kSuiteKey[] = L"SOFTWARE\\corvane\\Antivirus";

TEST(HostProduct, IsTheLongestFolderAndThenTheLaterProbe) {
  const ScopedRegistryValue suite{kSuiteKey, L"ProgramPath", L"c:\\program files\\x\\suite\\\\"};
  const ScopedRegistryValue moduvant{L"SOFTWARE\\Gearhaus\\Moduvant", L"AppPath",
                                     L"C:\\Program Files\\X\\"};
  const ScopedRegistryValue ywifi{L"SOFTWARE\\corvane\\Ywifi", L"WorkPath",
                                  L"C:\\Program Files\\X"};
  const ScopedRegistryValue pictora{
      L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pictora", L"UninstallString",
      L"D:/Apps/Pictora/uninst.exe"};

  EXPECT_EQ(IdentifyHostProduct(L"C:\\Program Files\\X\\Suite\\host.exe"), 0);
  EXPECT_EQ(IdentifyHostProduct(L"C:\\Program Files\\X\\host.exe"), 3);
  EXPECT_EQ(IdentifyHostProduct(L"d:\\apps\\pictora2\\host.exe"), 17);
  EXPECT_EQ(IdentifyHostProduct(L"E:\\host.exe"), 0);
}

TEST(HostProduct, QrpcGoesByItsTagFile) {
  const ScopedRegistryValue qrpc{L"SOFTWARE\\qrpc", L"ProgramPath", test::StagePath(L"qrpc.exe")};
  EXPECT_EQ(IdentifyHostProduct(GetModuleFilePath(nullptr)), 101);
  test::WriteStageFile(L"product_tag_qrpc_ch.tag", "");
  EXPECT_EQ(IdentifyHostProduct(GetModuleFilePath(nullptr)), 18);

  // Settled when the module was loaded.
  EXPECT_EQ(GetHostProductId(), 0);
}

TEST(HostProduct, ReadsItsFoldersStrictlyAndTheInstallPathLeniently) {
  const std::wstring long_folder(300, L'x');
  const struct {
    DWORD type;
    std::wstring stored;
    bool strict;
    std::wstring install_path;
  } cases[] = {
      {REG_SZ, {L"C:\\Suite", 9}, true, L"C:\\Suite\\"},
      {REG_EXPAND_SZ, {L"%Suite%/", 9}, true, L"%Suite%/"},
      {REG_SZ, long_folder + L'\0', false, long_folder + L"\\"},
      {REG_SZ, {L"", 1}, false, L""},
      {REG_BINARY, {L"C:\\Suite", 9}, false, L""},
  };
  for (const auto& [type, stored, strict, install_path] : cases) {
    const ScopedRegistryValue value{kSuiteKey, L"ProgramPath", type, BytesOfText(stored)};
    std::wstring folder;
    EXPECT_EQ(GetProductInstallFolder(0, folder), strict) << stored;
    EXPECT_EQ(GetProductInstallPath(), install_path);
  }
  EXPECT_EQ(GetProductInstallPath(), L"");
}

}  // namespace
