#include "tgwin/view/parts.h"

#include <string>

#include <tinyxml.h>

#include "common/text.h"
#include "tgwin/graphics/geometry.h"
#include "tgwin/view/layer.h"

namespace {

constexpr char kFillingPos[] = "0,0,-0,-0";

std::string GetHeight(const TiXmlElement& part) {
  return std::to_string(TgReadLayoutNumber(part, "height"));
}

bool AsksForFullHeight(const TiXmlElement& part) {
  return EqualsIgnoringCase(Utf8ToWide(ViewOf(part.Attribute("height"))), L"full");
}

}  // namespace

void TgViewParts::Part::Load(const TiXmlElement& element, const std::string& pos) {
  container->Load(&element);
  container->SetAttribute("pos", pos, /*loading=*/true);
  loaded = true;
}

TgWindowPtr TgViewParts::Part::HitTest(POINT point) {
  return loaded ? CTgWindow::FromHandle(container->HitTest(point, false)) : nullptr;
}

TgViewParts::TgViewParts() {
  for (Part* part : GetParts()) part->container->set_creator(&creator_);
}

void TgViewParts::Clear() {
  for (Part* part : GetParts()) {
    part->loaded = false;
    part->container->SendMessage(WM_DESTROY);
  }
}

void TgViewParts::Load(const TiXmlElement& layer, bool dpi_aware) {
  for (Part* part : GetParts()) part->container->set_dpi_flag(dpi_aware);
  const TiXmlElement* header = layer.FirstChildElement("header");
  const TiXmlElement* footer = layer.FirstChildElement("footer");
  const TiXmlElement* body = layer.FirstChildElement("body");
  if (header) {
    const bool fills = !body && !footer && AsksForFullHeight(*header);
    header_.Load(*header, fills ? kFillingPos : "0,0,-0," + GetHeight(*header));
  }
  if (footer) footer_.Load(*footer, "0,-" + GetHeight(*footer) + ",-0,-0");
  if (body) body_.Load(*body, kFillingPos);
}

void TgViewParts::SetHostHwnd(HWND host) {
  for (Part* part : GetParts()) part->container->SetHostHwnd(host);
}

void TgViewParts::ShowRealWindows() {
  for (Part* part : {&header_, &footer_, &body_}) {
    if (part->loaded) part->container->ShowRealWindows(true);
  }
}

void TgViewParts::Layout(SIZE client) {
  const auto place = [&client](Part& part, int top, int bottom) {
    part.container->Place({0, top}, {client.cx, bottom - top}, SWP_SHOWWINDOW);
    return part.container->GetRect();
  };
  const int body_top = header_.loaded ? place(header_, 0, client.cy).bottom : 0;
  int body_bottom = client.cy;
  if (footer_.loaded) {
    body_bottom -= TgHeight(place(footer_, 0, client.cy));
    place(footer_, body_bottom, client.cy);
  }
  if (body_.loaded) place(body_, body_top, body_bottom);
}

void TgViewParts::Paint(HDC dc, HRGN clip) {
  for (Part* part : GetParts()) {
    if (part->loaded) part->container->Paint(dc, clip);
  }
}

TgWindowPtr TgViewParts::FindChildById(int id) {
  for (Part* part : GetParts()) {
    if (TgWindowPtr found = part->container->FindChildById(id)) return found;
  }
  return nullptr;
}

TgWindowPtr TgViewParts::HitTest(POINT point) {
  for (Part* part : GetParts()) {
    if (TgWindowPtr hit = part->HitTest(point)) return hit;
  }
  return nullptr;
}
