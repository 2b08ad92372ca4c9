#include "flowpane/host/host_channel.h"

void YHostChannel::Close() { Call(host_command::kClose); }

void YHostChannel::ShowTab() {
  Call(host_command::kShow, {{host_command::kNameKey, kNetworkTabName}});
}

void YHostChannel::OpenFeedback() {
  Call(host_command::kFeedback, {{host_command::kNameKey, kNetworkTabName}});
}

void YHostChannel::Move(int dx, int dy) {
  Call(host_command::kMove, {{host_command::kTargetKey, host_command::kTargetTab},
                             {host_command::kOffsetXKey, dx},
                             {host_command::kOffsetYKey, dy}});
}

std::wstring YHostChannel::GetCurrentTab() {
  Call(host_command::kGetCurrentTab);
  return reply_.GetString(host_command::kCurrentTabKey, L"");
}

void YHostChannel::Call(const wchar_t* function, std::initializer_list<Argument> arguments) {
  request_.Clear();
  reply_.Clear();
  request_.SetString(kFunctionKey, function);
  for (const auto& [key, value] : arguments) {
    if (const int* number = std::get_if<int>(&value)) {
      request_.SetInt(key, *number);
    } else {
      request_.SetString(key, std::get<const wchar_t*>(value));
    }
  }
  if (host_) host_->Invoke(&request_, &reply_, 0);
}
