#pragma once

#include <cstdint>

#include "tgwin/extended/owner_event_dialog.h"

// A slider made of the children that its markup gives, which it knows by their ids.
class CTgSliderViewEx : public CTgOwnerEventDlg, public CTgOwnerEventDlg::IChildCtrlEventListener {
 public:
  static constexpr char kTag[] = "sliderviewex";

  enum ChildId { kStepDownId = 1, kStepUpId, kTrackId, kBarId, kThumbId };
  enum class Reason { kAttribute, kTrackClick, kStepDown, kStepUp, kDrag, kWheel };

  // A sink may remove or reload any control.
  class IEventSink {
   public:
    virtual void OnValueChanged(CTgSliderViewEx& slider, int value, Reason reason) = 0;
    virtual void OnDragStarted(CTgSliderViewEx& slider) = 0;
    virtual void OnDragEnded(CTgSliderViewEx& slider) = 0;

   protected:
    ~IEventSink() = default;
  };

  CTgSliderViewEx() { set_listener(this); }

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  bool LoadChildren(const TiXmlElement* first) override;
  void Relayout() override;
  void PositionChild(CTgWindow& child) override;

  // Keeps the value between 0 and the maximum. False when that leaves it as it was.
  bool SetValue(int64_t value, bool redraw, Reason reason);
  int value() const { return value_; }

  // Borrowed; may be null.
  void set_sink(IEventSink* sink) { sink_ = sink; }

 protected:
  LRESULT OnWheel(WPARAM wparam, LPARAM lparam) override;

 private:
  void OnChildLButtonDown(CTgOwnerEventDlg&, CTgWindow& child, POINT point) override;
  void OnChildClick(CTgOwnerEventDlg&, CTgWindow& child, POINT point) override;
  void OnChildMouseLeave(CTgOwnerEventDlg&, CTgWindow& child) override { EndDrag(child); }
  void OnChildMouseMove(CTgOwnerEventDlg&, CTgWindow& child, POINT point) override;

  void SetMaximum(int maximum, bool redraw);
  void SetValueAt(int x, Reason reason);
  bool Step(int direction, Reason reason);
  void EndDrag(const CTgWindow& child);

  // Moves the thumb, or sizes the bar, as the value says. Leaves other children alone.
  void FollowTrack(CTgWindow& child);
  void Refresh();

  int maximum_ = 100;
  int value_ = 0;
  int step_ = 1;
  bool follows_wheel_ = true;
  IEventSink* sink_ = nullptr;

  // A handle, so that a drag does not pass on to a thumb that is loaded in this one's place.
  int dragged_thumb_ = 0;
};
