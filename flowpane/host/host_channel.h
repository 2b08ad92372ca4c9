#pragma once

#include <initializer_list>
#include <string>
#include <variant>

#include "common/bundle.h"
#include "sdk/main_tab.h"

// What the panel asks of its host. Without a host the commands are dropped. The host may call back
// into the panel, and even release it, before a command returns.
class YHostChannel {
 public:
  void set_host(IMainTabHost* host) { host_ = host; }

  void Close();
  void ShowTab();
  void OpenFeedback();
  void Move(int dx, int dy);
  std::wstring GetCurrentTab();

 private:
  struct Argument {
    const wchar_t* key;
    std::variant<const wchar_t*, int> value;
  };

  void Call(const wchar_t* function, std::initializer_list<Argument> arguments = {});

  IMainTabHost* host_ = nullptr;
  YBundle request_;
  YBundle reply_;
};
