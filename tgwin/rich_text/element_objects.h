#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tgwin/rich_text/atom_object.h"
#include "tgwin/rich_text/text_flow.h"

// A child element of a "richtext2".
class CTgRichtextObjBase : public CTgRichAtomObj {
 public:
  static constexpr char kTag[] = "richtextObjBase";

  // Null for a tag other than "text", "break" and "offset".
  static std::unique_ptr<CTgRichtextObjBase> Create(std::string_view tag);

  const char* GetClassName() const override { return kTag; }
  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  // Takes its place at the pen, and moves that on.
  virtual void Layout(HDC, TgTextFlow&) {}
  virtual void Draw(HDC, HRGN /*clip*/) const {}

  // Not 0 when the host is to hear of this object.
  int GetNotifyGate() const { return id_ ? notify_message_ : 0; }

  // Answers the new state. Repaints the control if the change shows.
  DWORD ModifyState(DWORD remove, DWORD add);

  void OnSetCursor() const { SetCursor(LoadCursorW(nullptr, GetStyle().cursor)); }
  void SetText(std::wstring text);

  int id() const { return id_; }
  const std::wstring& text() const { return text_; }

 protected:
  DWORD state() const { return state_; }

 private:
  int notify_message_ = 0;
  int id_ = 0;
  std::wstring text_;
  DWORD state_ = 0;
};

// As much of a text as lies on one line.
class CTgRichTextSubTextObj : public CTgRichAtomObj {
 public:
  static constexpr char kTag[] = "char";

  explicit CTgRichTextSubTextObj(std::wstring_view text) : text_(text) {}

  const char* GetClassName() const override { return kTag; }
  void DrawRun(IRichTextGraphics& graphics) const override;

  const std::wstring& text() const { return text_; }

 private:
  std::wstring text_;
};

// A text in a style of its own.
class CTgRichtextObj : public CTgRichtextObjBase {
 public:
  static constexpr char kTag[] = "text";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  void Layout(HDC dc, TgTextFlow& flow) override;
  void Draw(HDC dc, HRGN clip) const override;
  RECT GetIntRect() const override;
  ITgRichtextObj* HitTest(const Gdiplus::PointF& point) override;

  const TgStyle& GetStyle() const override { return TgStyle::Find(style_name_); }
  DWORD GetState() const override { return state(); }
  bool NeedRedrawOnStateChange() const override;

  const std::vector<CTgRichTextSubTextObj>& runs() const { return runs_; }

 private:
  std::string style_name_;
  int shift_down_ = 0;
  std::vector<CTgRichTextSubTextObj> runs_;
};

class CTgRichBreakObj : public CTgRichtextObjBase {
 public:
  static constexpr char kTag[] = "break";

  const char* GetClassName() const override { return kTag; }
  void Layout(HDC, TgTextFlow& flow) override { flow.BreakLine(); }
};

// Horizontal space, which wraps over whole lines.
class CTgRichOffsetObj : public CTgRichtextObjBase {
 public:
  static constexpr char kTag[] = "offset";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  void Layout(HDC dc, TgTextFlow& flow) override;

 private:
  int length_ = 0;
};
