#include "tgwin/window/registry.h"

#include <algorithm>

TgWindowRegistry& TgWindowRegistry::Instance() {
  static TgWindowRegistry registry;
  return registry;
}

int TgWindowRegistry::Register(CTgWindow& control) {
  const ScopedLock locked{lock_};
  controls_[++last_handle_] = &control;
  return last_handle_;
}

void TgWindowRegistry::Unregister(int handle) {
  const ScopedLock locked{lock_};
  controls_.erase(handle);
}

TgWindowPtr TgWindowRegistry::Find(int handle) {
  const ScopedLock locked{lock_};
  const auto entry = controls_.find(handle);
  return entry == controls_.end() ? nullptr : entry->second->KeepAlive();
}

void TgWindowRegistry::AddToGroup(const CTgWindow& control, const std::string& name) {
  const ScopedLock locked{lock_};
  groups_[name].push_back(control.handle());
}

void TgWindowRegistry::RemoveFromGroup(const CTgWindow& control, const std::string& name) {
  const ScopedLock locked{lock_};
  const auto group = groups_.find(name);
  if (group == groups_.end()) return;
  std::erase(group->second, control.handle());
  if (group->second.empty()) groups_.erase(group);
}

void TgWindowRegistry::CheckInGroup(CTgWindow& control, const std::string& name) {
  control.ModifyState(kTgChecked, 0);
  for (const TgWindowPtr& member : GetMembers(name)) {
    if (member.get() == &control || !member->HasState(kTgChecked)) continue;
    member->ModifyState(0, kTgChecked);
    member->Redraw();
  }
}

bool TgWindowRegistry::IsGroupChecked(const std::string& name) {
  return std::ranges::any_of(
      GetMembers(name), [](const TgWindowPtr& member) { return member->HasState(kTgChecked); });
}

std::vector<TgWindowPtr> TgWindowRegistry::GetMembers(const std::string& name) {
  const ScopedLock locked{lock_};
  std::vector<TgWindowPtr> members;
  const auto group = groups_.find(name);
  if (group == groups_.end()) return members;
  for (const int handle : group->second) {
    if (TgWindowPtr member = Find(handle)) members.push_back(std::move(member));
  }
  return members;
}

void TgGroupMembership::Join(const std::string& name) {
  Leave();
  group_ = name;
  TgWindowRegistry::Instance().AddToGroup(control_, name);
}

void TgGroupMembership::Leave() {
  if (group_) TgWindowRegistry::Instance().RemoveFromGroup(control_, *group_);
  group_.reset();
}
