#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tgwin/core/object.h"
#include "tgwin/core/reply.h"
#include "tgwin/core/state.h"
#include "tgwin/styles/style.h"
#include "tgwin/window/pos.h"

class CTgContainerWnd;
class CTgWindow;

// Any notification, even a redraw request, may come back with the sender removed or reloaded. So
// whoever calls into a control holds one of these, as SendMessage does by itself. A control that is
// destroyed meanwhile stays in memory until the last holder lets go, but is inert: hidden, without
// parent or host, not found by its handle, and deaf to messages. After a notification, then, `this`
// is always safe; indexes, iterators and references into what a reload replaces are not.
using TgWindowPtr = std::shared_ptr<CTgWindow>;

// The base of every control. A control has no window of its own: it is a rectangle in the client
// area of its host window, to which it reports with WM_NOTIFY. For the host's thread only.
class CTgWindow : public CTgObject, public std::enable_shared_from_this<CTgWindow> {
 public:
  CTgWindow();
  CTgWindow(const CTgWindow&) = delete;
  CTgWindow& operator=(const CTgWindow&) = delete;
  ~CTgWindow() override;

  // Null for 0 and for the handle of a destroyed control.
  static TgWindowPtr FromHandle(int handle);

  // For a control that is a member or a local, this merely points at it.
  TgWindowPtr KeepAlive();

  // What an owner does before it lets go of a control: WM_DESTROY, after which it is inert.
  void Destroy();

  bool Load(const TiXmlElement* element) override;
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;

  virtual std::wstring GetTip() const { return tip_; }
  virtual bool GetHeadAcceptLButtonDown() const { return accepts_header_press_; }

  // A message that the host window itself has received.
  virtual void OnHostMessage(UINT /*message*/, WPARAM, LPARAM) {}
  virtual void OnSetCursor();

  // Answers the old state.
  virtual DWORD ModifyState(DWORD add, DWORD remove);
  virtual void SetHostHwnd(HWND host) { host_ = host; }

  // The handle of the control at the point, or 0. Containers hand the flag on; no control reads it.
  virtual int HitTest(POINT point, bool flag);
  virtual bool NeedRedrawOnStateChange() const;
  virtual bool IsContainer() const { return false; }

  // The background, then WM_PAINT. False when the control lies outside `clip`, which may be null.
  virtual bool Paint(HDC dc, HRGN clip);
  virtual void DrawBackground(HDC dc);

  // An override passes what it does not take to its base class. Callers use SendMessage.
  virtual TgReply OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT SendMessage(UINT message, WPARAM wparam = 0, LPARAM lparam = 0);

  // Sends WM_NCCALCSIZE. `bounded` has text measured within `available`, not the current rectangle.
  SIZE QuerySize(SIZE available = {}, bool bounded = false);

  // Sends WM_WINDOWPOSCHANGED: the control's origin, and the room that it may take.
  void Place(POINT origin, SIZE available, UINT flags = 0);

  // Has the parent place this control again.
  void RequestReposition();

  // Asks the host to redraw, unless the control or an ancestor is hidden.
  void NotifyRedraw(const RECT& rect) const;
  void Redraw() const { NotifyRedraw(rect_); }

  // ModifyState, with a redraw when the control looks different from state to state.
  void ModifyStateAndRedraw(DWORD add, DWORD remove);

  // For whoever routes the mouse: takes the hover bit back and sends WM_MOUSELEAVE.
  void EndHover();

  // Has the system open the "href". False when the control has none.
  bool OpenHref() const;

  void Show(bool visible);
  bool HasState(DWORD bits) const { return (state_ & bits) != 0; }
  bool IsHidden() const { return HasState(kTgHidden); }

  // These look at the ancestors too.
  bool IsVisibleDeep() const { return !HasStateDeep(kTgHidden); }
  bool IsDisabledDeep() const { return HasStateDeep(kTgDisabled); }

  // Also takes over the parent's DPI flag.
  void SetParent(int parent_handle);
  TgWindowPtr GetParent() const { return FromHandle(parent_handle_); }

  void set_dpi_flag(bool scaled) { dpi_flag_ = scaled; }
  bool IsDpiScaled() const;
  int ScaleLength(int length) const;
  SIZE ScaleSize(SIZE size) const { return {ScaleLength(size.cx), ScaleLength(size.cy)}; }

  // Also resizes a control that takes its size from its content. Neither redraws nor repositions.
  void SetInnerText(std::wstring text);

  const TgStyle& GetStyle() const { return TgStyle::Find(style_name_); }

  // The own font, else the style's. With neither: the pool's default font, or the font answered
  // last, which may be null.
  HFONT GetFont(bool with_default) const;

  // The own colour, else the style's, else kTgNoColor. GetBackgroundColor alone follows the state.
  COLORREF GetTextColor() const { return TgColorOr(text_color_, GetStyle().colors.text); }
  COLORREF GetPlainBackgroundColor() const;
  COLORREF GetBackgroundColor() const;

  const RECT& GetRect() const { return rect_; }
  void SetRect(const RECT& rect) { rect_ = rect; }

  int handle() const { return handle_; }
  int parent_handle() const { return parent_handle_; }
  HWND host() const { return host_; }
  int id() const { return id_; }
  DWORD state() const { return state_; }
  const TgPos& pos() const { return pos_; }
  const std::wstring& text() const { return text_; }
  const std::wstring& href() const { return href_; }
  int user_data() const { return user_data_; }
  bool transparent() const { return transparent_; }
  bool floating() const { return floating_; }
  bool destroyed() const { return destroyed_; }

  // Kept for containers that align their children.
  enum VerticalAlign { kAlignTop = 0, kAlignMiddle = 0x1000, kAlignBottom = 0x2000 };
  enum HorizontalAlign { kAlignLeft = 0, kAlignCenter = 0x4000, kAlignRight = 0x8000 };
  VerticalAlign vertical_align() const { return vertical_align_; }
  HorizontalAlign horizontal_align() const { return horizontal_align_; }

 protected:
  // OnMessage hands these five messages on, so most controls need not override it.
  virtual void OnPaint(HDC dc);                          // WM_PAINT: draws the text.
  virtual SIZE OnMeasure(SIZE available, bool bounded);  // WM_NCCALCSIZE
  virtual void OnPlace(const WINDOWPOS& placement);      // WM_WINDOWPOSCHANGED
  virtual void OnShow(bool visible);                     // WM_SHOWWINDOW
  virtual void OnDestroy() {}                            // WM_DESTROY

  // What is added to the redraw requests of descendants, if they have coordinates of their own.
  virtual POINT GetRedrawOrigin() const { return {}; }

  // True for a null region.
  bool MeetsClip(HRGN clip) const;

  // The text as the base draws it, but for a control with this rectangle.
  void PaintText(HDC dc, const RECT& rect);

  // Fills with GetBackgroundColor, if there is one, by the means that the style asks for.
  void FillBackground(HDC dc, const RECT& rect) const;

  // Draws the skin of that name, if there is one, stretched and scaled as this control is.
  void DrawSkin(HDC dc, std::string_view skin_name, const RECT& rect, int state) const;

  // The DT_ flags of the text: the style's, as they were when first asked for.
  UINT GetTextFormat();
  void set_text_format(UINT format) { text_format_ = format; }

  COLORREF own_background_color() const { return background_color_; }

 private:
  static constexpr int kNoAlpha = -1;

  // How the width or the height comes about.
  struct Extent {
    enum Mode { kUnset, kFixed, kContent, kFull };

    static Extent Parse(std::string_view text);
    int Resolve(int measured, int available) const;

    Mode mode = kUnset;
    int length = 0;
  };

  void ParsePos(std::string_view text, bool loading);
  void LoadExtents(const TiXmlElement& element);
  void FitToContent();
  SIZE MeasureText(SIZE room) const;
  HFONT GetMeasuringFont() const;
  std::shared_ptr<CTgContainerWnd> GetContainer() const;
  bool HasStateDeep(DWORD bits) const;
  void NotifyHover(int event) const;

  const int handle_;
  int parent_handle_ = 0;
  HWND host_ = nullptr;
  bool destroyed_ = false;

  int id_ = 0;
  int user_data_ = 0;
  DWORD state_ = 0;
  std::wstring text_;
  std::wstring href_;
  std::wstring tip_;
  int wanted_notifications_ = 0;
  bool transparent_ = false;
  bool accepts_header_press_ = false;

  RECT rect_{};
  TgPos pos_;
  Extent width_;
  Extent height_;
  bool floating_ = false;
  bool dpi_flag_ = false;
  VerticalAlign vertical_align_ = kAlignTop;
  HorizontalAlign horizontal_align_ = kAlignLeft;

  std::string style_name_;
  COLORREF background_color_ = kTgNoColor;
  COLORREF text_color_ = kTgNoColor;
  uint16_t font_key_ = 0;
  mutable HFONT last_font_ = nullptr;  // The pool's.
  UINT text_format_ = 0;
  int text_alpha_ = kNoAlpha;
  bool follows_style_format_ = false;
  bool fixes_text_rect_ = true;
  bool border_ = false;
  bool skin_has_state_frames_ = false;
};
