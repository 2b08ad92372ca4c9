#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/win/critical_section.h"
#include "tgwin/window/window.h"

// Every live control by its handle, and the groups in which one control is checked at a time.
class TgWindowRegistry {
 public:
  static TgWindowRegistry& Instance();

  // Answers the control's handle: 1, 2, 3 and so on, never one used before.
  int Register(CTgWindow& control);
  void Unregister(int handle);
  TgWindowPtr Find(int handle);

  void AddToGroup(const CTgWindow& control, const std::string& name);
  void RemoveFromGroup(const CTgWindow& control, const std::string& name);

  // Checks the control, and unchecks and redraws the other members that were checked.
  void CheckInGroup(CTgWindow& control, const std::string& name);
  bool IsGroupChecked(const std::string& name);

 private:
  std::vector<TgWindowPtr> GetMembers(const std::string& name);

  // Never held while a control or its host is called.
  CriticalSection lock_;
  int last_handle_ = 0;
  std::unordered_map<int, CTgWindow*> controls_;
  std::map<std::string, std::vector<int>> groups_;
};

// Keeps a control in at most one group, until it joins another or is deleted.
class TgGroupMembership {
 public:
  explicit TgGroupMembership(const CTgWindow& control) : control_(control) {}
  TgGroupMembership(const TgGroupMembership&) = delete;
  TgGroupMembership& operator=(const TgGroupMembership&) = delete;
  ~TgGroupMembership() { Leave(); }

  void Join(const std::string& name);
  void Leave();

 private:
  const CTgWindow& control_;
  std::optional<std::string> group_;
};
