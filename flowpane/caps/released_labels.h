#pragma once

#include <map>
#include <vector>

// The programs whose cap button says that the cap was lifted, and for how much longer it does.
class ReleasedLabels {
 public:
  static constexpr int kTickMs = 500;
  static constexpr int kShownMs = 2000;

  bool empty() const { return remaining_ms_.empty(); }

  // A countdown under way goes on unchanged.
  void Add(int softid) { remaining_ms_.try_emplace(softid, kShownMs); }
  void Remove(int softid) { remaining_ms_.erase(softid); }

  // Counts one tick off. Removes the programs whose time is up and answers them, ascending.
  std::vector<int> Tick();

 private:
  std::map<int, int> remaining_ms_;
};
