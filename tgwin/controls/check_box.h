/*
 * Declares the box controls, a common base with a check box and two radio buttons on top. The base
 * owns painting, measuring and the text's place, and derived classes supply the box's rectangle
 * and the reaction to a release. Each passes a constant Kind to the base, which keeps a reference
 * to it.
 */
#pragma once

#include <string>

#include "tgwin/window/registry.h"
#include "tgwin/window/theme.h"
#include "tgwin/window/window.h"

// A box drawn by the system, with the text to its right. The state bit kTgChecked is its tick.
class CTgBoxButton : public CTgWindow {
 public:
  // What the system draws, and the defaults of the attributes.
  struct Kind {
    // Used when a theme could be opened; frame_control serves when none could.
    int theme_part;
    UINT frame_control;
    int box_size;
    int text_spacing;
    const char* skin;
    const char* checked_skin;
  };

  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  // Hovering, pushing and ticking all change how the box is drawn.
  bool NeedRedrawOnStateChange() const override { return true; }
  TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  explicit CTgBoxButton(const Kind& kind);

  // In the same coordinates as GetRect, and already scaled.
  virtual RECT GetBoxRect() const = 0;
  virtual int GetBoxHeight() const { return box_size_; }
  virtual void OnButtonUp(POINT point) = 0;

  void OnPaint(HDC dc) override;
  SIZE OnMeasure(SIZE available, bool bounded) override;

  // Unscaled. Derived classes bind it to attributes of their own, each under a different name.
  int box_size_;

 private:
  void DrawBox(HDC dc);
  // The sum is scaled once: for a check box's defaults, 4 + 13 = 17 before scaling.
  int GetTextIndent() const { return ScaleLength(text_spacing_ + box_size_); }

  // Not a copy, so the Kind must outlive the control.
  const Kind& kind_;
  int text_spacing_;
  TgUniqueTheme theme_;

  // Markup may set these, but they have no effect.
  int check_ = 0;
  std::string skin_;
  std::string checked_skin_;
};

class CTgCheckBox : public CTgBoxButton {
 public:
  static constexpr char kTag[] = "check";

  CTgCheckBox();

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  int unique_id() const { return unique_id_; }

 protected:
  RECT GetBoxRect() const override;
  // Zero or less means that no height was given, and the box counts as square.
  int GetBoxHeight() const override { return box_height_ > 0 ? box_height_ : box_size_; }
  void OnButtonUp(POINT point) override;

 private:
  int box_height_ = 0;
  int unique_id_ = 0;
};

// Those without a "group" form one group.
class CTgRadioBox : public CTgBoxButton {
 public:
  static constexpr char kTag[] = "radio";

  CTgRadioBox();

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

 protected:
  RECT GetBoxRect() const override;
  void OnButtonUp(POINT point) override;

 private:
  std::string group_;
  // Bound to this button from the start, but it joins a group only in Load or when "group" changes
  // later.
  TgGroupMembership membership_{*this};
};

// Differs from the plain radio button only in its tag.
class CTgSelfDefineRadioBox : public CTgRadioBox {
 public:
  static constexpr char kTag[] = "customradio";

  const char* GetClassName() const override { return kTag; }
};
