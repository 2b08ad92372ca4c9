#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tgwin/containers/dialog.h"
#include "tgwin/window/notifications.h"

// One page of a tab control.
class CTgTab : public CTgDialog {
 public:
  static constexpr char kTag[] = "tab";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  const std::wstring& title() const { return title_; }
  bool has_tab() const { return !hides_tab_; }

 private:
  std::wstring title_;
  bool hides_tab_ = false;
};

// A strip of tabs along the top or the left side, and the selected tab's page.
class CTgTabCtrl : public CTgContainerWnd {
 public:
  static constexpr char kTag[] = "tabctrl";
  static constexpr int kNoTab = -1;

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void OnHostMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnSetCursor() override;
  void SetHostHwnd(HWND host) override;
  int HitTest(POINT point, bool flag) override;
  bool Paint(HDC dc, HRGN clip) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  // Page by page, depth first.
  TgWindowPtr FindChildById(int id) override;

  // The pages fill the frame whatever they ask for.
  void Relayout() override {}
  void PositionChild(CTgWindow&) override {}

  // Asks the host first. False when it refuses, or no page has that index.
  bool SetCurSel(int index);
  int selection() const { return selection_; }

  // Nothing when no page has that index.
  std::optional<RECT> GetTabRect(int index) const;

  // See CTgDialog::ShowRealWindows; those of the other pages are hidden.
  void ShowRealWindows(bool show);

 protected:
  void OnPaint(HDC dc) override;
  void OnPlace(const WINDOWPOS& placement) override;
  void OnShow(bool visible) override;
  void OnDestroy() override;

 private:
  enum Side { kTop, kLeft };
  enum TabFrame { kNormalTab, kHotTab, kSelectedTab };
  using Pages = std::vector<std::shared_ptr<CTgTab>>;

  void LoadPages(const TiXmlElement* first);
  void ChooseFirstSelection();
  void ShowSelectedPageOnly();

  int page_count() const { return static_cast<int>(pages_.size()); }
  std::shared_ptr<CTgTab> GetPage(int index) const;
  SIZE GetTabSize() const;
  RECT GetRectBesideStrip() const;
  int FindUnselectedTab(POINT point) const;

  void TrackHotTab(int index);
  void RedrawTab(int index) const;
  bool NotifyHost(TgNotifyCode code, int new_index, int old_index) const;

  void DrawSplitterAfter(HDC dc, const RECT& tab) const;
  void DrawTab(HDC dc, int index, TabFrame frame) const;

  Pages pages_;
  int selection_ = 0;
  int hot_index_ = kNoTab;
  RECT frame_{};

  Side side_ = kTop;
  SIZE tab_size_{};  // Where 0, the skin's.
  int first_tab_offset_ = 0;
  int tab_spacing_ = 0;
  int frame_offset_ = 0;
  POINT icon_offset_{};
  POINT title_offset_{};

  std::string tab_skin_;
  std::string frame_skin_;
  std::string icon_skin_;
  std::string splitter_skin_;
  bool vertical_titles_ = false;
  COLORREF title_color_ = kTgNoColor;
  HFONT selected_font_ = nullptr;  // The pool's.
};
