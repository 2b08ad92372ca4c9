#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "simulator/lmgui2/host_link.h"

namespace sim {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // Premultiplied 0xAARRGGBB, row by row.
};

// A page's images, each fetched and decoded once.
class Images {
 public:
  explicit Images(const HostLink& host) : host_(host) {}

  // Null for a missing or corrupt image, which is reported the first time.
  std::shared_ptr<const Image> Get(const std::wstring& url);

  void Clear() { by_url_.clear(); }

 private:
  std::shared_ptr<const Image> Load(const std::wstring& url);

  const HostLink& host_;
  std::unordered_map<std::wstring, std::shared_ptr<const Image>> by_url_;
};

}  // namespace sim
