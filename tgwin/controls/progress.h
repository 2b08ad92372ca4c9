#pragma once

#include <cstdint>
#include <string>

#include "tgwin/window/window.h"

// The block that runs through a progress bar of unknown value: it grows at the left, slides to the
// right, shrinks against the end and starts again.
struct TgMarquee {
  void Advance(int track_length);

  // From the start of the track.
  int left = 0;
  int right = 0;
};

// A bar for a value within a range, or a marquee that moves one step at every paint.
class CTgProgress : public CTgWindow {
 public:
  static constexpr char kTag[] = "progress";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  static constexpr int kPlainInset = 2;

  virtual std::wstring GetLabel(int percent) const;

  // How far the bar stays from the left and the right edge.
  virtual int GetBarInset(bool skinned) const;

  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

 private:
  // Puts the range in order and the value within it.
  void SettleRange();
  // As much of `whole` as is done of the settled range, truncated.
  int GetShareOf(int whole) const;

  void DrawTrack(HDC dc) const;

  // Both answer the area over which the label changes its colour.
  RECT DrawMarquee(HDC dc);
  RECT DrawBar(HDC dc) const;

  uint32_t minimum_ = 0;
  uint32_t maximum_ = 0;
  uint32_t value_ = 0;
  bool shows_percent_ = false;
  bool is_marquee_ = false;
  TgMarquee marquee_;

  std::string track_skin_;
  std::string bar_skin_;
  int skin_inset_ = 2;
};

// With a text after the percentage, and one inset for both kinds of bar.
class CTgProgressEx : public CTgProgress {
 public:
  static constexpr char kTag[] = "progressex";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  std::wstring GetLabel(int percent) const override;
  int GetBarInset(bool) const override { return bar_inset_; }

 private:
  std::wstring suffix_;
  int bar_inset_ = kPlainInset;
};
