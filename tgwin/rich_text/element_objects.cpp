#include "tgwin/rich_text/element_objects.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "common/text.h"
#include "tgwin/dpi/dpi.h"

namespace {

template <typename Value>
bool AreSetAndDiffer(Value a, Value b, Value unset) {
  return a != unset && b != unset && a != b;
}

// GDI cannot start where GDI+ may have left off.
void MoveToWholePixel(TgTextFlow& flow) {
  flow.MoveRight(TgCeil(flow.pen().X) - flow.pen().X);
  if (flow.pen().X >= flow.bounds().right) flow.BreakLine();
}

}  // namespace

std::unique_ptr<CTgRichtextObjBase> CTgRichtextObjBase::Create(std::string_view tag) {
  if (tag == CTgRichtextObj::kTag) return std::make_unique<CTgRichtextObj>();
  if (tag == CTgRichBreakObj::kTag) return std::make_unique<CTgRichBreakObj>();
  if (tag == CTgRichOffsetObj::kTag) return std::make_unique<CTgRichOffsetObj>();
  return nullptr;
}

bool CTgRichtextObjBase::Load(const TiXmlElement* element) {
  if (!element) return false;
  SetText(Utf8ToWide(ViewOf(element->GetText())));
  return CTgRichAtomObj::Load(element);
}

HRESULT CTgRichtextObjBase::SetAttribute(std::string_view name, std::string_view value,
                                         bool loading) {
  const TgAttribute attributes[] = {
      {"notifymsg", AsNumber(notify_message_), kTgStored},
      {"id", AsNumber(id_), kTgStored},
  };
  return TgSetAttribute(CTgRichAtomObj::SetAttribute(name, value, loading), attributes, name,
                        value);
}

DWORD CTgRichtextObjBase::ModifyState(DWORD remove, DWORD add) {
  const DWORD state = (state_ & ~remove) | add;
  const bool changed = std::exchange(state_, state) != state;
  if (changed && container() && NeedRedrawOnStateChange()) container()->Repaint();
  return state;
}

void CTgRichtextObjBase::SetText(std::wstring text) {
  text_ = std::move(text);
  RequestLayout();
}

void CTgRichTextSubTextObj::DrawRun(IRichTextGraphics& graphics) const {
  graphics.FillBackground(GetRect());
  graphics.DrawText(text_, GetRect());
}

HRESULT CTgRichtextObj::SetAttribute(std::string_view name, std::string_view value, bool loading) {
  const TgAttribute attributes[] = {
      {"class", AsText(style_name_), kTgStored},
      {"adjust", AsLength(shift_down_), kTgStored},
  };
  return TgSetAttribute(CTgRichtextObjBase::SetAttribute(name, value, loading), attributes, name,
                        value);
}

void CTgRichtextObj::Layout(HDC dc, TgTextFlow& flow) {
  runs_.clear();
  const auto graphics = CreateGraphics(dc);
  if (!graphics) return;
  if (!GetStyle().gdiplus_text) MoveToWholePixel(flow);

  const int shift = dpi_scaled() ? TgDpi::Instance().Scale(shift_down_) : shift_down_;
  const float line_end = flow.bounds().right;
  const auto line_height = static_cast<float>(GetLineHeight());
  const auto measure = [&](std::wstring_view run) { return graphics->MeasureText(run); };
  flow.PlaceText(text(), measure, [&](std::wstring_view run_text, const TgFloatRect& place) {
    const TgFloatRect line{place.left, place.top, line_end, place.top + line_height};
    TgFloatRect box = graphics->LayoutText(run_text, line);
    box.right = std::min(box.right, line_end);
    CTgRichTextSubTextObj& run = runs_.emplace_back(run_text);
    run.Attach(container(), dpi_scaled());
    run.SetRect(box.MovedDown(static_cast<float>(shift)));
  });
}

void CTgRichtextObj::Draw(HDC dc, HRGN clip) const {
  const auto graphics = CreateGraphics(dc);
  if (!graphics) return;
  for (const CTgRichTextSubTextObj& run : runs_) {
    if (run.IntersectsClip(clip)) run.DrawRun(*graphics);
  }
}

RECT CTgRichtextObj::GetIntRect() const {
  RECT bounds{};
  for (const CTgRichTextSubTextObj& run : runs_) bounds = TgUnion(bounds, run.GetIntRect());
  return bounds;
}

ITgRichtextObj* CTgRichtextObj::HitTest(const Gdiplus::PointF& point) {
  const bool hit = std::ranges::any_of(runs_, [point](auto& run) { return run.HitTest(point); });
  return hit ? this : nullptr;
}

bool CTgRichtextObj::NeedRedrawOnStateChange() const {
  const TgStyle& style = GetStyle();
  const TgColors& colors = style.colors;
  return AreSetAndDiffer(colors.text, colors.hover_text, kTgNoColor) ||
         AreSetAndDiffer(colors.background, colors.hover_background, kTgNoColor) ||
         AreSetAndDiffer<uint16_t>(style.font, style.hover_font, 0);
}

HRESULT CTgRichOffsetObj::SetAttribute(std::string_view name, std::string_view value,
                                       bool loading) {
  const TgAttribute attributes[] = {{"length", AsLength(length_), kTgStored}};
  return TgSetAttribute(CTgRichtextObjBase::SetAttribute(name, value, loading), attributes, name,
                        value);
}

void CTgRichOffsetObj::Layout(HDC, TgTextFlow& flow) {
  const float width = flow.bounds().width();
  if (width <= 0) return;
  const float filled = std::max(flow.pen().X - flow.bounds().left, 0.0f);
  const float distance = filled + static_cast<float>(length_);
  const float lines = std::trunc(distance / width);
  flow.MoveTo(distance - lines * width, lines);
}
