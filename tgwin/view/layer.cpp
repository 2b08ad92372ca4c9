#include "tgwin/view/layer.h"

#include <algorithm>

#include <tinyxml.h>

#include "common/text.h"
#include "tgwin/core/values.h"
#include "tgwin/dpi/dpi.h"
#include "tgwin/styles/strings.h"

namespace {

bool HasFlag(const TiXmlElement& element, const char* name) {
  return TgReadLayoutNumber(element, name) != 0;
}

void MakeChild(TgLayer& layer) {
  layer.extended_style &= ~WS_EX_LAYERED;
  layer.style &= ~(WS_POPUP | WS_SYSMENU);
  layer.style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

void ReadPopupAttributes(TgLayer& layer, const TiXmlElement& element) {
  layer.holds_size = HasFlag(element, "holdsize");
  layer.resizable = HasFlag(element, "resize");
  layer.style &= ~WS_MAXIMIZEBOX;
  layer.style |= WS_MINIMIZEBOX | (layer.resizable ? WS_THICKFRAME | WS_MAXIMIZEBOX : 0);
  layer.extended_style |= HasFlag(element, "noborder") ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW
                                                       : WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;
  if (HasFlag(element, "nomove")) layer.movable = false;
}

}  // namespace

void TgLayer::ResetStyles() {
  style = kPlainStyle;
  extended_style = kPlainExtendedStyle;
}

void TgLayer::Read(const TiXmlElement& element) {
  frame_skin = ViewOf(element.Attribute("frame"));
  title = TgString::Expand(ViewOf(element.Attribute("title")));
  if (element.Attribute("dpiaware")) dpi_aware = HasFlag(element, "dpiaware");
  size = {TgReadLayoutNumber(element, "width"), TgReadLayoutNumber(element, "height")};
  if (dpi_aware) size = {TgDpi::Instance().Scale(size.cx), TgDpi::Instance().Scale(size.cy)};
  minimum_size = {TgReadLayoutNumber(element, "min_width"),
                  TgReadLayoutNumber(element, "min_height")};

  if (HasFlag(element, "appwin")) extended_style |= WS_EX_APPWINDOW;
  if (HasFlag(element, "layered")) extended_style |= WS_EX_LAYERED;
  if (HasFlag(element, "child")) {
    MakeChild(*this);
  } else {
    ReadPopupAttributes(*this, element);
  }
}

SIZE TgLayer::RaiseToMinimum(SIZE wanted) const {
  return {std::max(wanted.cx, minimum_size.cx), std::max(wanted.cy, minimum_size.cy)};
}

int TgReadLayoutNumber(const TiXmlElement& element, const char* name) {
  return TgClampLength(TgParseLenientInt(ViewOf(element.Attribute(name))));
}
