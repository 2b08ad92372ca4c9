#pragma once

#include <windows.h>

// Where a user finds things on the panel and on its cap tip, in each window's client coordinates.
// Every point is the middle of its control.
namespace sim::layout {

inline constexpr SIZE kPanelSize{310, 465};
inline constexpr POINT kTitle{120, 13};
inline constexpr POINT kToolBoxButton{254, 12};
inline constexpr POINT kFeedbackButton{277, 14};
inline constexpr POINT kCloseButton{298, 14};
inline constexpr POINT kSpeedTestButton{264, 222};

// From top to bottom.
enum class Tab { kVideo, kGame, kDownload, kInternet };

constexpr POINT TabButton(Tab tab) {
  constexpr POINT kFirst{290, 44};
  constexpr int kPitch = 40;
  return {kFirst.x, kFirst.y + kPitch * static_cast<int>(tab)};
}

// On the off-line overlay. The forum link is there after a failed refresh.
inline constexpr POINT kRefreshLink{203, 428};
inline constexpr POINT kForumLink{189, 260};

inline constexpr int kListTop = 240;
inline constexpr int kListBottomMargin = 4;
inline constexpr int kRowHeight = 56;
inline constexpr int kProcessRowHeight = 30;
inline constexpr int kScrollBarX = 304;

// A row of the program list, by its upper edge.
struct Row {
  int top = kListTop;

  constexpr POINT icon() const { return {26, top + 29}; }
  constexpr POINT name() const { return {62, top + 20}; }
  constexpr POINT cap_button() const { return {76, top + 38}; }  // Also lifts the cap.
  constexpr POINT blank() const { return {160, top + 40}; }
  constexpr POINT close_button() const { return {288, top + 28}; }
  constexpr POINT fold_button() const { return close_button(); }  // Groups have it instead.

  // Where a download speed has its tens and hundreds, and a strip beside them that is always bare.
  constexpr RECT leading_download_digits() const { return {221, top + 35, 235, top + 47}; }
  constexpr RECT gap() const { return {190, top + 35, 204, top + 47}; }

  // While the group is unfolded.
  constexpr RECT leading_process_digits(int index) const {
    const int process_top = top + kRowHeight + index * kProcessRowHeight;
    return {218, process_top + 11, 232, process_top + 23};
  }
  constexpr POINT process_close_button(int index) const {
    return {288, top + kRowHeight + index * kProcessRowHeight + 16};
  }
};

// Counted from 0 in a list that is scrolled to that end, with no unfolded group in between.
constexpr Row RowFromTop(int index) { return {kListTop + index * kRowHeight}; }
constexpr Row RowFromBottom(int index) {
  return {kPanelSize.cy - kListBottomMargin - (index + 1) * kRowHeight};
}

enum class Slider { kUpload, kDownload };

inline constexpr int kTrackLeft = 68;
inline constexpr int kTrackLength = 120;

// The point `percent` of the way along a slider's track.
constexpr POINT TrackPoint(Slider slider, int percent) {
  return {kTrackLeft + kTrackLength * percent / 100, slider == Slider::kUpload ? 29 : 64};
}

// The knob of a slider that the tip opened at `percent` of its maximum. It lies left of the value.
constexpr POINT Knob(Slider slider, int percent) {
  constexpr int kHalfKnob = 6;
  const POINT value = TrackPoint(slider, percent);
  return {value.x - kHalfKnob, value.y};
}

}  // namespace sim::layout
