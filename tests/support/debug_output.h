#pragma once

#include <string>
#include <vector>

namespace test {

// Collects what this process writes with OutputDebugStringA. One may exist at a time.
class DebugOutput {
 public:
  DebugOutput();
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;
  ~DebugOutput();

  // The lines written since the last call.
  std::vector<std::string> Take();

 private:
  void* handler_;
};

}  // namespace test
