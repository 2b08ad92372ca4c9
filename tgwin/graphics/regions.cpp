#include "tgwin/graphics/regions.h"

UniqueRegion TgRegionWithin(const RECT& rect, HRGN clip) {
  UniqueRegion region{CreateRectRgnIndirect(&rect)};
  if (clip) CombineRgn(region.get(), region.get(), clip, RGN_AND);
  return region;
}

UniqueRegion TgLocalRegion(const RECT& rect, HRGN clip) {
  UniqueRegion region = TgRegionWithin(rect, clip);
  OffsetRgn(region.get(), -rect.left, -rect.top);
  return region;
}

void TgIntersectClip(HDC dc, HRGN region) {
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  const UniqueRegion on_device{CreateRectRgn(0, 0, 0, 0)};
  CombineRgn(on_device.get(), region, nullptr, RGN_COPY);
  OffsetRgn(on_device.get(), origin.x, origin.y);
  ExtSelectClipRgn(dc, on_device.get(), RGN_AND);
}
