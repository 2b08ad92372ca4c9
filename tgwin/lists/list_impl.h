#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tgwin/lists/scroll_bar.h"

// Makes the container `Base` stack its children, the items, from top to bottom and scroll them with
// a bar. Without a bar nothing scrolls. Instantiated for CTgDialog and CTgNestedDialog.
template <typename Base>
class CTgListImpl : public Base {
 public:
  bool Paint(HDC dc, HRGN clip) override;
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Relayout() override { UpdateLayout(/*changed=*/false); }
  void PositionChild(CTgWindow&) override { Relayout(); }

  // Takes a wheel message that a child has received as its own. Always true.
  virtual bool OnChildMessage(void* context, UINT message, WPARAM wparam, LPARAM lparam);

  // Ignores a position outside the range. Without `update`, the items stay until the next layout.
  virtual void SetScrollPos(int position, bool update);

  // Brings what is now at `y`, in the items' coordinates, as near to the top as it can get.
  virtual void ScrollToY(int y, bool update);

  // A positive distance moves the items down.
  virtual void ScrollBy(int distance);

  // Places the bar and the items. `changed` has the rows lay their content out again.
  virtual void UpdateLayout(bool changed);

  // Moves the items down, whatever the bar says, and asks for a redraw.
  virtual void ArrangeItems(int distance, bool update);

  // Null before loading.
  CTgScrollBarBase* scroll_bar() const { return bar_.get(); }

 protected:
  // The container's rectangle in the items' coordinates.
  virtual RECT GetViewport() const = 0;
  virtual int GetContentHeight() = 0;
  virtual bool ItemsRunUnderBar() const { return true; }

  // Pixels for each wheel message; 0 goes by the wheel's distance.
  virtual int GetWheelStep() const { return 0; }

  void OnPlace(const WINDOWPOS& placement) override;
  void OnDestroy() override;

  bool HasVisibleBar() const { return bar_ && !bar_->IsHidden(); }

  // Moves the bar and the items down together, as far as the range allows. False for no move.
  // There must be a bar.
  bool Scroll(int64_t distance);

  int HitTestBar(POINT point, bool flag) const;

  // The bar first, then the items from the last to the first.
  int HitTestBarAndItems(POINT point, bool flag) const;
  void PaintItemsAndBar(HDC dc, HRGN clip, const std::vector<TgWindowPtr>& items);

  // As of the last arrangement.
  const std::vector<TgWindowPtr>& items_in_view() const { return items_in_view_; }

  // The region of the Paint in progress, if any.
  HRGN paint_clip() const { return paint_clip_; }

  std::shared_ptr<CTgScrollBarBase> bar_;

 private:
  bool OnWheel(int delta);

  // Where the first item goes.
  int content_left_ = 0;
  int content_width_ = 0;
  int64_t content_top_ = 0;

  std::vector<TgWindowPtr> items_in_view_;
  unsigned arrangement_ = 0;  // Counts them.
  HRGN paint_clip_ = nullptr;
};

// Keeps a coordinate or a length of scrolled content where a length can still be added to it.
int TgClampScrolled(int64_t pixels);
