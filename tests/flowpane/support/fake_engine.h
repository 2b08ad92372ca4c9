/*
 * Plays the network engine for panel tests. Tests set public fields to choose the answers, while
 * commands are noted as text in calls_ until TakeCalls hands them over. Caps are kept apart from
 * the programs, and Snapshot joins the two, so a cap set through SetLimit shows in the next
 * snapshot without changing what Add stored.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "netengine/network_engine.h"

namespace test {

using Lines = std::vector<std::string>;

inline YProcEntry Process(uint32_t pid, uint64_t download, uint64_t upload = 0,
                          bool killable = true) {
  return {.pid = pid,
          .name = Format(L"p%u.exe", pid),
          .exe_path = {},
          .killable = killable,
          .counters = {download, upload}};
}

// An engine that answers what it is told to, and notes the commands that it gets.
class FakeEngine final : public INetworkEngine {
 public:
  // Zero means no cap in that direction. The comparison lets RemoveLimit see when nothing is left
  // to hold.
  struct Caps {
    uint32_t download = 0;
    uint32_t upload = 0;
    auto operator<=>(const Caps&) const = default;
  };

  // A started test does not finish by itself: Start keeps the listener and leaves idle false. The
  // test code then plays the rest, by calling the listener and setting idle again.
  struct SpeedTest final : ISpeedTest {
    bool NeedTest() override { return needed; }
    bool IsEnvironmentChanged() override { return environment_changed; }
    bool Start(ICallback* listener) override {
      ++starts;
      callback = listener;
      idle = false;
      return true;
    }
    bool IsIdle() override { return idle; }
    bool Stop() override { return true; }
    bool IsConnected() override { return connected; }
    std::wstring GetIP() override { return {}; }
    std::wstring GetISP() override { return {}; }
    uint32_t GetBandwidth() override { return bandwidth; }

    bool needed = false;
    bool environment_changed = false;
    bool idle = true;
    bool connected = true;
    uint32_t bandwidth = 4096 * 1024;
    int starts = 0;
    ICallback* callback = nullptr;
  };

  // A program named "P<id>", whose totals are those of its processes.
  YSoftInfo& Add(int id, std::vector<YProcEntry> processes, ProgramState state = kStateNone) {
    // Adding an id again replaces the whole program, so old totals are not counted twice. The
    // reference returned stays valid while other programs are added, as map elements do not move,
    // so a test may go on editing the program until it is erased.
    YSoftInfo& program = programs[id];
    program = {.softid = id,
               .name = Format(L"P%d", id),
               .state = state,
               .processes = std::move(processes)};
    for (const YProcEntry& process : program.processes) {
      program.totals[kDownloadCounter] += process.counters[kDownloadCounter];
      program.totals[kUploadCounter] += process.counters[kUploadCounter];
    }
    return program;
  }

  Lines TakeCalls() { return std::exchange(calls_, {}); }

  bool IsValid() override { return true; }
  bool Start() override { return Note(L"Start"); }
  bool Stop() override { return Note(L"Stop"); }
  void Release() override { Note(L"Release"); }
  ISpeedTest* GetSpeedTest() override { return &speed_test; }
  void SetCallback(ICallback* listener) override { callback = listener; }
  // The attempt is counted even when the answer is that the refresh is not complete.
  bool Refresh() override { return ++refreshes, refresh_complete; }
  bool IsRefreshIdle() override { return true; }
  bool StopRefresh() override { return true; }
  bool GetTotals(YCounters& counters) override {
    counters = totals;
    return true;
  }
  int GetMode() override { return mode; }
  int SetMode(int new_mode) override {
    mode = new_mode;
    return Note(L"SetMode(%d)", new_mode);
  }
  // As the real one, which caps and lifts nothing for a program that it does not list.
  bool SetLimit(int id, uint32_t cap, unsigned directions) override {
    // Noted before the check, so a refused command still shows in TakeCalls.
    Note(L"SetLimit(%d, %u, 0x%02x)", id, cap, directions);
    if (!Knows(id)) return false;
    // Makes an entry with no caps if there is none, then changes just the directions asked for:
    // capping upload alone leaves an earlier download cap as it was.
    Caps& held = caps[id];
    if (directions & kCapDownload) held.download = cap;
    if (directions & kCapUpload) held.upload = cap;
    return true;
  }
  bool RemoveLimit(int id, unsigned directions) override {
    Note(L"RemoveLimit(%d, 0x%02x)", id, directions);
    if (!Knows(id)) return false;
    if (const auto held = caps.find(id); held != caps.end()) {
      if (directions & kCapDownload) held->second.download = 0;
      if (directions & kCapUpload) held->second.upload = 0;
      // An entry left with two zeros would make Snapshot go on reporting the program as capped by
      // the user.
      if (held->second == Caps{}) caps.erase(held);
    }
    return true;
  }
  bool TerminateSofts(const std::set<int>&) override { return Note(L"TerminateSofts"); }
  bool TerminateProcess(uint32_t pid) override { return Note(L"TerminateProcess(%u)", pid); }
  bool TerminateSoft(int id) override {
    // Note always answers true, so the result tells whether the program is listed. It stays listed
    // until the test erases it, as a real process may take a while to go.
    return Note(L"TerminateSoft(%d)", id) && programs.contains(id);
  }
  void SetBackground(bool background) override { Note(L"SetBackground(%d)", background); }
  // With the caps that the engine holds.
  int Snapshot(std::map<int, YSoftInfo>& snapshot) override {
    // Copies the programs first, then lays the caps over the copy. Caps of a program that is no
    // longer listed are kept but skipped here, and show again if it is added back. Ids in unknown
    // are listed like the others.
    snapshot = programs;
    for (const auto& [id, held] : caps) {
      const auto program = snapshot.find(id);
      if (program == snapshot.end()) continue;
      program->second.state = kStateUserCapped;
      program->second.download_cap = held.download;
      program->second.upload_cap = held.upload;
    }
    return mode;
  }
  bool GetSoftInfo(int id, YSoftInfo& info) override {
    // The check comes first because indexing the map with an absent id would add an empty program.
    // For such an id, info is left untouched.
    if (programs.contains(id)) info = programs[id];
    return programs.contains(id);
  }

  // Asked by the two limit commands only; the other methods look at programs alone.
  bool Knows(int id) const { return programs.contains(id) && !unknown.contains(id); }

  SpeedTest speed_test;
  std::map<int, YSoftInfo> programs;
  // Listed in the snapshot, but gone from the engine's table by the time a command comes.
  std::set<int> unknown;
  YCounters totals{};
  int mode = kModeNone;
  std::map<int, Caps> caps;  // Of the programs that it has been told about, listed or not.
  int refreshes = 0;
  bool refresh_complete = true;  // False: as while the engine's first refresh runs.
  ICallback* callback = nullptr;

 private:
  // Returns true so that a command can note itself and succeed in one statement. SetMode(4), for
  // one, is kept as the line "SetMode(4)".
  bool Note(const wchar_t* format, const auto&... arguments) {
    calls_.push_back(WideToUtf8(Format(format, arguments...)));
    return true;
  }

  Lines calls_;
};

}  // namespace test
