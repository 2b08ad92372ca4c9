#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/win/com_ptr.h"
#include "common/win/handles.h"
#include "sdk/main_tab.h"

namespace sim {

// One request from the tab. Keys that it did not carry are empty or 0.
struct HostCommand {
  std::wstring function = {};
  std::wstring name = {};
  std::wstring target = {};
  int x = 0;
  int y = 0;

  bool operator==(const HostCommand&) const = default;
};

// The suite's main window with the network panel as its tab. The window has no frame, as the
// panel draws its own title and close button. Its thread must dispatch messages.
class HostWindow final : public IMainTabHost {
 public:
  static constexpr SIZE kTabSize{310, 465};
  static constexpr POINT kDefaultPosition{200, 160};

  // Starts Winsock and makes the window, hidden.
  explicit HostWindow(POINT position = kDefaultPosition);
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;
  ~HostWindow();

  // LoadTab, CreateTab and Show. Like the first two, false with the reason as the last error.
  bool Open();

  // Loads flowpane.dll by name and asks it for a tab.
  bool LoadTab();
  bool CreateTab();

  // Destroys and releases the tab. The module stays loaded until UnloadModule.
  void DestroyTab();
  void UnloadModule();

  // The two halves of DestroyTab, for a host that releases the tab some time after destroying it,
  // or without destroying it at all.
  void DestroyTabOnly();
  void ReleaseTab();

  // Show or hide the window, and tell the tab.
  void Show();
  void Hide();

  // Any name but the tab's stands for one of the suite's other tabs.
  void SelectTab(std::wstring name);

  // Dispatches messages until the user closes the window.
  void RunUntilClosed();

  // True once the tab's page has loaded.
  bool IsTabReady() const;

  IMainTab* tab() const { return tab_.get(); }
  const std::wstring& current_tab() const { return current_tab_; }
  HMODULE module() const { return module_.get(); }
  HWND window() const { return window_.get(); }
  HWND tab_window() const { return GetWindow(window(), GW_CHILD); }
  HWND feedback_window() const { return feedback_window_.get(); }

  // True from the user's closing the window to the next Show.
  bool closed() const { return closed_; }

  // What the tab has asked for since the last call, oldest first.
  std::vector<HostCommand> TakeCommands();

  int Invoke(IBundle* request, IBundle* reply, int reserved) override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  void Obey(const HostCommand& command, IBundle& reply);
  void Close();
  void MoveBy(int x, int y);

  bool winsock_started_ = false;
  UniqueModule module_;
  UniqueWindow window_;
  UniqueWindow feedback_window_;
  ComPtr<IMainTab> tab_;
  bool tab_created_ = false;
  std::wstring current_tab_ = kNetworkTabName;
  bool closed_ = false;
  std::vector<HostCommand> commands_;
};

}  // namespace sim
