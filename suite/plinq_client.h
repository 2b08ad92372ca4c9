#pragma once

#include <string>

#include "common/win/com_ptr.h"
#include "sdk/plinq.h"

// The event library's entry point, or null. A library loaded here is never freed.
plinq::QueryInterfaceFunction GetPlinqQueryInterface();

// One of the library's objects; empty without the library or the class.
template <typename Interface>
ComPtr<Interface> MakePlinqObject() {
  const plinq::QueryInterfaceFunction query = GetPlinqQueryInterface();
  return ComPtr<Interface>{query ? static_cast<Interface*>(query(&Interface::kClassId)) : nullptr};
}

using YPlinqValueSetHolder = ComPtr<IPlinqValueSet>;

// One exchange with the window of another suite process, on one thread. Without the event library
// every operation gives its neutral answer.
class YPlinqWindowChannel {
 public:
  static constexpr int kUnavailable = -1;

  YPlinqWindowChannel() = default;
  YPlinqWindowChannel(const YPlinqWindowChannel&) = delete;
  YPlinqWindowChannel& operator=(const YPlinqWindowChannel&) = delete;
  ~YPlinqWindowChannel() { Close(); }

  void Open(const wchar_t* target);
  void Close();

  // Makes the text an argument of the next call.
  bool SetRecordData(const std::wstring& text);

  // The library's answer, 0 on success, or kUnavailable. The arguments are used up either way.
  int Call(const wchar_t* method);

  // What the last call gave back; null when the library is unavailable.
  IPlinqValueSet* results() const { return results_.get(); }

 private:
  ComPtr<IPlinqWindowChannel> channel_;
  YPlinqValueSetHolder arguments_;
  YPlinqValueSetHolder results_;
};
