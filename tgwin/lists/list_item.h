#pragma once

#include "tgwin/lists/list_notices.h"
#include "tgwin/lists/nested_dialog.h"

// In a WINDOWPOS: the control is only scrolled, so its content need not be laid out again.
inline constexpr UINT kTgScrolledOnly = SWP_NOOWNERZORDER;

// A row of a list or of a scroll dialog. It lays its children out only once it is in view, and
// reports what the mouse does to those that have an id with a TgRowNotice.
class CTgListItem : public CTgNestedDialog {
 public:
  static constexpr char kTag[] = "listitem";

  const char* GetClassName() const override { return kTag; }
  HRESULT SetAttribute(std::string_view name, std::string_view value, bool loading) override;
  bool LoadChildren(const TiXmlElement* first) override;
  void PositionChild(CTgWindow& child) override;
  int HitTestChildren(POINT point, bool flag) override;
  bool Paint(HDC dc, HRGN clip) override;

  // Paints the row at the device context's origin. `clip` is in the row's own coordinates.
  virtual void PaintNoOffset(HDC dc, HRGN clip);

  // Paints onto a transparent bitmap, and blends that into the row's place.
  virtual void PaintBuffered(HDC dc, HRGN clip);

  // A "pos" has no say in where a row goes.
  virtual HRESULT OnPosAttribute(std::string_view /*value*/, bool /*loading*/) { return kTgStored; }

 protected:
  POINT GetRedrawOrigin() const override;
  void OnPaint(HDC dc) override { PaintText(dc, GetLocalRect()); }
  SIZE OnMeasure(SIZE available, bool bounded) override;
  void OnPlace(const WINDOWPOS& placement) override;
  void OnChildMouse(TgMouseEvent event, CTgWindow& child, POINT point) override;
  void OnHoverSettled(CTgWindow*, POINT) override { ReportTip(GetTip()); }

 private:
  void SetHeight(int height, bool loading);
  void Notify(TgRowAction action, const CTgWindow& child) const;

  // PaintNoOffset within the row's edges, for a `clip` in the coordinates of the row's rectangle.
  void PaintClipped(HDC dc, HRGN clip);

  int row_height_ = 0;
  bool needs_layout_ = true;
  bool view_visible_ = false;
};
