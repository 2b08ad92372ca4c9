#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "common/win/critical_section.h"
#include "netengine/network/gateway_query.h"

// What is known about the line of the current network.
struct SavedLine {
  uint32_t speed = 0;  // Bytes per second; 0 when it was never measured.
  std::wstring ip;
  std::wstring isp;
  bool changed = false;  // The file knows other networks, but not this one's own speed.

  bool operator==(const SavedLine&) const = default;
};

// data\netuser.ini under the host's folder: the measured line speed of each network, and the caps
// set through the engine. Any thread may call, holding any lock of the engine.
class YNetUserStore {
 public:
  explicit YNetUserStore(YGatewayQuery::Finder finder = FindActiveNetwork)
      : gateway_query_(std::move(finder)) {}

  // Both ask anew which network this is, and wait a moment for the answer. Saving adds and
  // overwrites keys but removes none.
  void Load();
  bool Save();

  // "<gateway>_<DHCP domain>", as the latest Load or Save found them.
  std::wstring NetworkKey() const;

  SavedLine line() const;
  uint32_t speed() const;
  void SetLine(SavedLine line);

  void SetDownloadLimit(std::wstring_view image_path, uint32_t bytes_per_second);
  void SetUploadLimit(std::wstring_view image_path, uint32_t bytes_per_second);
  void EraseDownloadLimit(std::wstring_view image_path);
  void EraseUploadLimit(std::wstring_view image_path);

 private:
  using Caps = std::map<std::wstring, uint32_t>;  // By lower-case image path.

  // Lock order: file_lock_, then lock_, which is never held across a wait or a file access.
  mutable CriticalSection file_lock_;  // One load or save at a time; guards gateway_query_.
  YGatewayQuery gateway_query_;

  mutable CriticalSection lock_;
  SavedLine line_;
  Caps download_caps_;
  Caps upload_caps_;
};
