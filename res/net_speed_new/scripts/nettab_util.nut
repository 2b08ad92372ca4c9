// Arithmetic, text styles, the animations' clock and the list's scroll bar.

const kKbPerMbit = 128;

function Min(a, b) {
  return a < b ? a : b;
}

function Max(a, b) {
  return a > b ? a : b;
}

function Abs(value) {
  return value < 0 ? -value : value;
}

function Clamp(value, low, high) {
  return Min(Max(value, low), high);
}

function NTGetTextStyle(size, colour) {
  return format("font-size:%dpx;font-family:微软雅黑;fill:%s;", size, colour);
}

// Angles are in degrees; 0 points up and they grow clockwise.
function PointOnCircle(x, y, radius, angle) {
  local radians = (90 - angle + 720) % 360 * PI / 180;
  return {x = x + radius * cos(radians), y = y - radius * sin(radians)};
}

// The sector of a circle between two angles. The large arc is the one of more than half a turn, so
// it is told by the span: told by the end angle alone, an arc that ends past 180 degrees but spans
// less, as every gauge's does until its pointer has gone half way, would take the wrong side.
function DrawClipArcPath(x, y, radius, start_angle, end_angle) {
  local from = PointOnCircle(x, y, radius, start_angle);
  local to = PointOnCircle(x, y, radius, end_angle);
  local large_arc = end_angle - start_angle > 180 ? 1 : 0;
  return format("M%f,%f A%f,%f 1 %d,1 %f,%f L%f,%f ",
                from.x, from.y, radius, radius, large_arc, to.x, to.y, x, y);
}

// The Mbit that a line of this many KB/s is sold as: the nearest even number, and at least 2.
function NsmBandWidth(speed) {
  local exact = speed.tofloat() / kKbPerMbit;
  local nearest = round(exact);
  if (nearest <= 2) return 2;
  if (nearest % 2 == 0) return nearest;
  return floor(exact) == nearest ? nearest + 1 : nearest - 1;
}

// Runs one timer at a time: starting another stops the first.
class Ticker {
  timer = null;

  // Calls step(1), step(2), ... until stopped.
  function Start(period_ms, step) {
    Stop();
    local tick = 0;
    timer = setInterval(@(...) step(++tick), period_ms);
  }

  function RunOnce(delay_ms, action) {
    local ticker = this;
    Start(delay_ms, function(tick) {
      ticker.Stop();
      action();
    });
  }

  function Stop() {
    if (IsRunning()) clearInterval(timer);
    timer = null;
  }

  function IsRunning() {
    return timer != null;
  }
}

enum ThumbOpacity { faint = 0.1, normal = 0.6, full = 1.0 }

// A thumb without a track, which scrolls a group by changing its translate-y.
class YNetScrollBar2 {
  static kFadeMs = 300;
  static kResizeMs = 200;
  static kWheelDelayMs = 1;

  thumb = null;
  view = null;
  top = 0;
  view_height = 0;
  content_height = 0;  // Never less than the view's.
  scrolled = 0;        // How much of the content lies above the view.
  resting_opacity = ThumbOpacity.normal;
  hovered = false;
  drag_y = null;       // The mouse's last y, while the thumb is dragged.
  wheel_step = null;

  constructor(id, x, y, width, view_height, radius, view, parent) {
    this.view = view;
    this.view_height = content_height = view_height.tofloat();
    top = y;
    wheel_step = Ticker();
    thumb = AddElement(parent, "rect", {
      id = id, x = x, y = y, width = width, height = view_height, rx = radius, fill = "#add6fa",
      "fill-opacity": ThumbOpacity.normal, visibility = "hidden",
    });
    thumb.bind("mouseover", (@(...) OnHover(true)).bindenv(this), false, null);
    thumb.bind("mouseout", (@(...) OnHover(false)).bindenv(this), false, null);
    thumb.bind("mousedown", OnPress.bindenv(this), false, null);
    svgDoc().bind("mousemove", OnMove.bindenv(this), false, null);
    svgDoc().bind("mouseup", OnRelease.bindenv(this), false, null);
  }

  // Keeps the thumb at the same proportion of its way.
  function Resize(height, animate = false) {
    height = Max(height.tofloat(), view_height);
    if (height == content_height) return;
    local proportion = scrolled > 0 ? scrolled / (content_height - view_height) : 0;
    content_height = height;
    thumb.attr({height = ToThumbPixels(view_height)});
    ShowElement(thumb, content_height > view_height);
    ScrollTo(proportion * (content_height - view_height), animate);
  }

  function ScrollTo(position, animate = false) {
    scrolled = Clamp(position, 0, content_height - view_height);
    local thumb_y = top + ToThumbPixels(scrolled);
    if (animate) {
      thumb.anim(true).custom({y = thumb_y}, kResizeMs).start();
      view.anim(true).custom({"translate-y": -scrolled}, kResizeMs).start();
    } else {
      thumb.attr({y = thumb_y});
      view.attr({"translate-y": -scrolled});
    }
  }

  // Scrolls down, if need be, until this y of the content is in view.
  function Reveal(content_y) {
    if (content_y > scrolled + view_height) ScrollTo(content_y - view_height);
  }

  function MoveThumb(pixels) {
    ScrollTo(scrolled + pixels * content_height / view_height);
  }

  // One step of the wheel, in pixels of the thumb. It replaces a step that is still pending.
  function SetScrollBar(offset, up) {
    wheel_step.RunOnce(kWheelDelayMs, (@() MoveThumb(up ? -offset : offset)).bindenv(this));
  }

  // How the thumb looks while the mouse neither is over it nor drags it.
  function SetRestingOpacity(opacity) {
    resting_opacity = opacity;
    Fade();
  }

  function Fade() {
    if (drag_y != null) return;
    local opacity = hovered ? ThumbOpacity.full : resting_opacity;
    thumb.anim(true).custom({"fill-opacity": opacity}, kFadeMs).start();
  }

  function ToThumbPixels(content_pixels) {
    return content_pixels * view_height / content_height;
  }

  function OnHover(inside) {
    hovered = inside;
    Fade();
  }

  function OnPress(event = null, parameter = null) {
    drag_y = event.clientY();
  }

  function OnMove(event = null, parameter = null) {
    if (drag_y == null) return;
    MoveThumb(event.clientY() - drag_y);
    drag_y = event.clientY();
  }

  function OnRelease(...) {
    if (drag_y == null) return;
    drag_y = null;
    Fade();
  }
}
