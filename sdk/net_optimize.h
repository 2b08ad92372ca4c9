#pragma once

#include <windows.h>

#include "sdk/bundle.h"

// The traffic engine without a user interface. One thread of the host calls it at a time.
class INetOptimize {
 public:
  virtual BOOL IsValid() = 0;

  // Builds the engine if there is none, and starts it. Answers 1 whatever happened.
  virtual BOOL Start() = 0;

  // Stops and deletes the engine. Answers 0.
  virtual BOOL Stop() = 0;

  // Regroups the processes into programs. 0 without an engine or while its first refresh runs.
  virtual BOOL Refresh() = 0;

  // The request's text "mode" is "game", "download", "video" or "internet", which also stands for
  // every other word. Answers the number of the previous mode; 0 without an engine or that text.
  virtual int SetMode(IBundle* request) = 0;

  // Deletes the object. Call Stop first: an engine still held would go on running.
  virtual void Release() = 0;

 protected:
  ~INetOptimize() = default;
};

// Every call makes a new object. Null when memory runs out.
inline constexpr char kNetOptimizeExport[] = "GetYNetOptimize";
using GetNetOptimizeFunction = INetOptimize*(__cdecl*)();
