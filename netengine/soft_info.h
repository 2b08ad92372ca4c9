#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The two program ids that stand for a group of processes rather than for one program.
inline constexpr int kOtherSoftwareId = 1;
inline constexpr int kSystemSoftwareId = 61000093;

enum ProgramState : int {
  kStateNone = 0,
  kStateProtected = 1,   // by the current mode
  kStateAutoCapped = 2,  // by the current mode
  kStateUserCapped = 4,
};

// Bit flags.
enum CapDirection : unsigned {
  kCapDownload = 0x01,
  kCapUpload = 0x10,
  kCapBoth = kCapDownload | kCapUpload,
};

// Caps are in bytes per second, and 0 means none.
inline constexpr uint32_t kLowestUserCap = 1024;

// The first two are rates in bytes per second; the others are the network monitor's own.
using YCounters = std::array<uint64_t, 4>;
inline constexpr size_t kDownloadCounter = 0;
inline constexpr size_t kUploadCounter = 1;

// One process of a program.
struct YProcEntry {
  uint32_t pid = 0;
  std::wstring name;  // The image's file name, in lower case.
  std::wstring exe_path;
  bool killable = false;
  bool marked = false;
  YCounters counters{};
};

// One program, as the engine hands it out.
struct YSoftInfo {
  int softid = 0;
  int second_id = 0;
  std::wstring name;
  ProgramState state = kStateNone;
  uint32_t download_cap = 0;
  uint32_t upload_cap = 0;
  std::vector<YProcEntry> processes;
  YCounters totals{};
};
