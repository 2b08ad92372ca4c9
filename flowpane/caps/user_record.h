#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "netengine/network_mode.h"

// The user's caps, in KB/s, and network mode. The suite's small float window keeps them between
// runs, as {"count":1,"netmode":2,"soft":[{"downspeed":512,"softid":1234,"upspeed":0}]}.
class YUserRecord {
 public:
  // Asks the float window. False when it has no readable record, or does not answer.
  bool Load();

  // Hands the record back; false when it was not taken. A float window that started late still has
  // its own record, so when none was loaded, the entries that this run left alone are kept.
  bool Save();

  // Only for an entry that was loaded and has not been marked as applied.
  bool Get(int softid, int& upload, int& download) const;
  void MarkApplied(int softid);
  bool HasUnapplied() const;

  // 0 leaves that direction as it is.
  void Set(int softid, int upload, int download);
  void Erase(int softid);

  // Takes up the record that the float window gave only after this run had begun: its entries for
  // the programs that this run left alone are to be applied as if loaded, and a save keeps them.
  void TakeLate(const YUserRecord& stored);

  // Adds to the entries, or replaces them one by one.
  bool Parse(std::wstring_view text);
  std::wstring ToJson() const;

  int mode() const { return mode_; }
  void set_mode(int mode) { mode_ = mode; }

 private:
  struct Entry {
    int download = 0;
    int upload = 0;
    bool valid = false;  // Loaded, and still to be applied.
  };

  void KeepStoredEntries();
  void KeepEntriesOf(const YUserRecord& stored);

  std::map<int, Entry> entries_;
  int mode_ = kModeInternet;
  bool loaded_ = false;
  std::set<int> erased_;
};
