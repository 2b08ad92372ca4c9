#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "flowpane/caps/user_record.h"
#include "netengine/soft_info.h"

// What this run of the panel has set, and who set it: the network mode, and each program's caps by
// direction. The user record comes from another process and may come late; it fills only what
// nothing here has set, so that it lands as though it had come first, whenever it comes.
class RunSettings {
 public:
  enum class Source { kNobody, kUser, kHost };

  bool mode_set() const { return mode_source_ != Source::kNobody; }
  // The mode set last in this run, or `stored` when none was.
  int mode_or(int stored) const { return mode_set() ? mode_ : stored; }
  // The host's mode is run and shown as the user's is, but only the user's is saved.
  void SetMode(int mode, Source source);

  // The user's cap in KB/s, as the slider gave it; 0 for a slider at its maximum, which lifts it.
  void SetCap(int softid, CapDirection direction, int kilobytes);
  // The user's lift, which also takes the program out of the saved record.
  void LiftCaps(int softid);
  // Whether anything in this run has capped or lifted the program in that direction.
  bool IsCapSet(int softid, CapDirection direction) const;

  // The host's lift, which the engine has `taken`, or which waits until the engine knows the
  // program, for as long as the engine may still come to list it: `lift` answers whether the engine
  // took it, and once `listing_complete`, one that it did not take is dropped, so that it never
  // lands on a program that comes days later.
  void LiftByHost(int softid, bool taken);
  void TakeAskedLifts(const std::function<bool(int softid)>& lift, bool listing_complete);

  // The record to hand back: `stored`, as the float window keeps it, with what the user set in
  // this run on it, in the order in which it was set.
  YUserRecord Onto(YUserRecord stored) const;

 private:
  // What the user set goes back into the record; what the host lifted only went to the engine.
  struct Program {
    // KB/s, as the user last set it in this run; 0 where the user lifted it.
    std::optional<int> download;
    std::optional<int> upload;
    bool lifted_by_host = false;
  };

  int mode_ = kModeInternet;
  Source mode_source_ = Source::kNobody;
  std::optional<int> user_mode_;
  std::map<int, Program> programs_;
  std::set<int> asked_lifts_;
};
