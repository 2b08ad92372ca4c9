#pragma once

#include <map>
#include <string>
#include <string_view>

#include "netengine/network_mode.h"
#include "netengine/soft_info.h"

// The user's caps, in KB/s, and network mode. The suite's small float window keeps them between
// runs, as {"count":1,"netmode":2,"soft":[{"downspeed":512,"softid":1234,"upspeed":0}]}.
class YUserRecord {
 public:
  // Asks the float window. False when it has no readable record, or does not answer.
  bool Load();

  // Hands the record back; false when it was not taken.
  bool Save();

  // Only for an entry that was loaded and has not been marked as applied.
  bool Get(int softid, int& upload, int& download) const;
  void MarkApplied(int softid);

  // 0 leaves that direction as it is.
  void Set(int softid, int upload, int download);
  void Erase(int softid);
  // Lifts the entry's caps in those directions; an entry that is left with none goes.
  void Lift(int softid, CapDirection direction);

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

  std::map<int, Entry> entries_;
  int mode_ = kModeInternet;
};
