#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "netengine/network_mode.h"
#include "netengine/soft_info.h"

// The traffic engine as the rest of the module sees it. One thread drives it at a time. A program
// is named by its local id: its key in a snapshot.
class INetworkEngine {
 public:
  class ICallback {
   public:
    // Called by SetMode, on its caller's thread, before the mode changes.
    virtual void OnModeChanged(int old_mode, int new_mode) = 0;

    // The engine makes no suggestions at present.
    virtual void OnModeSuggestion(int event, const YSoftInfo& program) = 0;

   protected:
    ~ICallback() = default;
  };

  // Measures the line's download bandwidth and keeps it for each network.
  class ISpeedTest {
   public:
    // Called on the test's own thread, or on Start's when the test fails at once.
    class ICallback {
     public:
      virtual void OnStarted() = 0;
      virtual void OnProgress(int percent, uint32_t bytes_per_second) = 0;

      // Always the last call of a test, also after OnFailed.
      virtual void OnFinished() = 0;
      virtual void OnFailed() = 0;

     protected:
      ~ICallback() = default;
    };

    // True when no bandwidth is saved, for this network or any other.
    virtual bool NeedTest() = 0;

    // True when the saved bandwidth was not measured on this network.
    virtual bool IsEnvironmentChanged() = 0;

    // Ends a running test first. The callback must outlive the test. While a download that an
    // earlier test gave up is still inside the downloader, the test fails at once, with no thread.
    virtual bool Start(ICallback* callback) = 0;
    virtual bool IsIdle() = 0;

    // Does not wait: OnFinished follows.
    virtual bool Stop() = 0;

    // The connectivity probe's latest answer; true before its first. Never waits.
    virtual bool IsConnected() = 0;
    virtual std::wstring GetIP() = 0;
    virtual std::wstring GetISP() = 0;

    // Bytes per second; 0 when none is saved.
    virtual uint32_t GetBandwidth() = 0;

   protected:
    ~ISpeedTest() = default;
  };

  virtual bool IsValid() = 0;

  // Starts the engine's threads and its first refresh.
  virtual bool Start() = 0;

  // Ends the threads and saves the network data.
  virtual bool Stop() = 0;

  // Deletes the engine; stop it first. ComPtr calls this.
  virtual void Release() = 0;

  // Belongs to the engine. May be null.
  virtual ISpeedTest* GetSpeedTest() = 0;

  // Null removes the callback.
  virtual void SetCallback(ICallback* callback) = 0;

  // Regroups the current processes into programs. False while the first refresh still runs, and
  // while the processes that were running then are still to come: the programs may not be all.
  virtual bool Refresh() = 0;
  virtual bool IsRefreshIdle() = 0;

  // Ends a running refresh and waits for it.
  virtual bool StopRefresh() = 0;

  // The whole machine's counters in the latest sample.
  virtual bool GetTotals(YCounters& totals) = 0;

  virtual int GetMode() = 0;

  // Applies a NetworkMode to every program that the user has not capped. Answers the old mode.
  virtual int SetMode(int mode) = 0;

  // `directions` are CapDirection bits. Both answer false for an unknown program.
  virtual bool SetLimit(int program_id, uint32_t bytes_per_second, unsigned directions) = 0;
  virtual bool RemoveLimit(int program_id, unsigned directions) = 0;

  // Ending a program also ends every other process that runs one of its images.
  virtual bool TerminateSofts(const std::set<int>& program_ids) = 0;
  virtual bool TerminateProcess(uint32_t pid) = 0;
  virtual bool TerminateSoft(int program_id) = 0;

  // True while the panel is hidden. Showing it again reloads the process list.
  virtual void SetBackground(bool background) = 0;

  // Every program as of the last Refresh, with its totals held to its caps. Answers the mode.
  // What the map held is replaced; passing the same one every time reuses its memory.
  virtual int Snapshot(std::map<int, YSoftInfo>& programs) = 0;

  // One program, with its totals as measured. False when it is unknown.
  virtual bool GetSoftInfo(int program_id, YSoftInfo& info) = 0;

 protected:
  ~INetworkEngine() = default;
};

// Builds the real engine, not yet started. Null when memory runs out.
INetworkEngine* CreateNetSoft() noexcept;
