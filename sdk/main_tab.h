#pragma once

#include <windows.h>

#include "sdk/bundle.h"

// How a host shows the network panel as one of its tabs:
//
//   IMainTab* tab = GetYNetwebPanel();
//   tab->Create(&host, window, &bounds);
//   tab->Activate(true);
//   ...
//   tab->Destroy();
//   tab->Release();
//
// Every call, in either direction, is made on the thread that owns the host's window, which must
// dispatch messages. The host has initialised Winsock. Keys and texts are case-sensitive.

// What a request asks for, in both directions: a string.
inline constexpr wchar_t kFunctionKey[] = L"#func#";

inline constexpr wchar_t kNetworkTabName[] = L"nettab";

// The requests that the tab sends through IMainTabHost::Invoke.
namespace host_command {

// The user pressed the tab's close button.
inline constexpr wchar_t kClose[] = L"Close";

// Bring up the tab kNameKey, or the feedback window for it.
inline constexpr wchar_t kShow[] = L"Show";
inline constexpr wchar_t kFeedback[] = L"Feedback";
inline constexpr wchar_t kNameKey[] = L"name";

// Put the name of the selected tab into the reply.
inline constexpr wchar_t kGetCurrentTab[] = L"GetCurrentTab";
inline constexpr wchar_t kCurrentTabKey[] = L"CurrentTab";

// The user drags the tab: move its window by the two integers.
inline constexpr wchar_t kMove[] = L"Move";
inline constexpr wchar_t kTargetKey[] = L"to";
inline constexpr wchar_t kTargetTab[] = L"tab";
inline constexpr wchar_t kOffsetXKey[] = L"x";
inline constexpr wchar_t kOffsetYKey[] = L"y";

}  // namespace host_command

// The requests that IMainTab::Navigate understands. Others are ignored; every key is optional.
namespace navigation {

inline constexpr wchar_t kShow[] = L"show";
// Integer: what opened the tab, for its usage report.
inline constexpr wchar_t kSourceKey[] = L"from";
// Integer: unless it is 0, the tab asks to be shown and acts on the keys below.
inline constexpr wchar_t kShowKey[] = L"show";
// String and integer. Given both, the tab switches to the mode ("internet", "video", "game" or
// "download") and lifts the program's caps.
inline constexpr wchar_t kModeKey[] = L"cmd";
inline constexpr wchar_t kProgramKey[] = L"localid";
// Integer: unless it is 0, the restore flag is cleared.
inline constexpr wchar_t kFromNetworkSpeedKey[] = L"fromnetworkspeed";

// Shows a download speed that was measured elsewhere: a double, in KB/s.
inline constexpr wchar_t kShowSpeed[] = L"ReflushNetFlow";
inline constexpr wchar_t kDownloadSpeedKey[] = L"downspeed";

}  // namespace navigation

// Other processes find the tab's window by this title, which it takes once its page is ready.
inline constexpr wchar_t kNetworkTabTitle[] =
    L"yfloatmainexe-{FB1334EC-CD1D-4700-9190-85D1FC13661D}";

// To the tab's window: show the download speed in lParam, in hundredths of a KB/s.
inline constexpr UINT kDownloadSpeedMessage = 1124;

// The host as the tab sees it. It must outlive the tab, which never releases it.
struct IMainTabHost {
  // Both bundles belong to the tab and serve every command in turn: read the request before
  // calling back into the tab. `reserved` is 0, and the answer is not used.
  virtual int Invoke(IBundle* request, IBundle* reply, int reserved) = 0;

 protected:
  ~IMainTabHost() = default;
};

// Tells the host that a navigation which had to wait has been carried out.
struct INavigateCallback {
  // `reply` is the tab's copy of the reply bundle, valid during the call.
  virtual void OnNavigated(int result, IBundle* reply) = 0;

  // Follows OnNavigated, or comes alone when the tab is released first.
  virtual void Release() = 0;

 protected:
  ~INavigateCallback() = default;
};

inline constexpr int kNavigationDone = 0;
inline constexpr int kNavigationQueued = 1;
inline constexpr int kNavigationRefused = -1;

struct IMainTab {
  // Answers 0.
  virtual int Reserved0() = 0;

  // Makes the tab's window, hidden, at `bounds` in the parent's client area; its page loads as
  // messages are dispatched. Call it once. Answers 1, or 0 with the reason as the last error.
  virtual int Create(IMainTabHost* host, HWND parent, const RECT* bounds) = 0;

  // Saves the user's caps, ends the tab's threads and destroys its window. Answers 1.
  virtual int Destroy() = 0;

  // kNetworkTabName.
  virtual const wchar_t* GetName() = 0;

  // The host has selected the tab, or another one.
  virtual void Activate(bool active) = 0;

  // 0 after the tab has sent the user on to another window of the suite, until it is next shown.
  virtual int GetRestoreFlag() = 0;

  // The host's window has appeared or disappeared. Counts only while the tab is the current one.
  virtual void OnHostVisible(bool visible) = 0;

  // Answers kNavigationDone, kNavigationRefused for a null request, or kNavigationQueued when the
  // page is not ready yet. Only then does the tab take `callback`; it copies the bundles. The reply
  // and the callback may be null.
  virtual int Navigate(IBundle* request, IBundle* reply, INavigateCallback* callback) = 0;

  // Frees the tab. After that the module may be unloaded.
  virtual void Release() = 0;

 protected:
  ~IMainTab() = default;
};

// The export of flowpane.dll that makes a tab; it answers null when memory runs out.
inline constexpr char kGetPanelExport[] = "GetYNetwebPanel";
using GetPanelFunction = IMainTab*(__cdecl*)();
