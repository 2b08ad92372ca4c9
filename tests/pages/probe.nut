// Runs before the page under test. It stands in for the module and for the clock, and lets a test
// read the page.

function Run() {
  loadScriptResourceAndParseJson(["test:///run.svg"], [], svgRoot());
}

function Join(items, separator) {
  return items.len() > 0 ? "" + items.reduce(@(a, b) a + separator + b) : "";
}

// What the module would answer.
line_speed <- 0;
processes <- {};
full_names <- {};
essential <- {};

local answers = {
  CppGetBandwidth = @() line_speed,
  CppGetSoftLimitSpeed = @(id) 0,
  CppGetSoftName = @(id) id in full_names ? full_names[id] : null,
  CppIsSoftCanClose = @(id) !(id in essential),
  SvgGetGetSubItemInfo = @(type, id) id in processes ? processes[id] : [],
  SvgGetSrcPathBySoftID = @(id) "res:///nettab_defaul_icon.png",
};

// Every other call is written down.
local calls = [];
local Recorder = @(name) function(...) {
  calls.append(name + "(" + ::Join(vargv, ",") + ")");
};

function TakeCalls() {
  local text = Join(calls, " ");
  calls.clear();
  return text;
}

class NPWnd {
  function _get(name) {
    return name in answers ? answers[name].bindenv(::getroottable()) : Recorder(name);
  }
}
YNetDragLimitTip <- NPWnd;
DragWindow <- Recorder("DragWindow");

cursor <- "IDC_ARROW";
tooltip <- "";
tip_shown <- false;
function SetCursor(element, name) { ::cursor = name; }
function CppShowTip(show, text, x, y) {
  ::tooltip = show ? text : "";
  ::tip_shown = show;
}

// Time passes only in Advance, a millisecond at least between a timer's start and its tick. An
// engine may hand a timer's function anything: this clock hands it the timer's id.
timers <- {};
local now = 0;
local last_timer = 0;

local function StartTimer(action, period, once) {
  period = period < 1 ? 1 : period;
  timers[++last_timer] <- {action = action, period = period, due = now + period, once = once};
  return last_timer;
}

function setInterval(action, period) { return StartTimer(action, period, false); }
function setTimeout(action, delay) { return StartTimer(action, delay, true); }

function clearInterval(id) {
  if (id in timers) delete timers[id];
}
clearTimeout <- clearInterval;

function Advance(milliseconds) {
  for (; milliseconds > 0; milliseconds--) {
    now++;
    foreach (id, timer in clone timers) {
      if (timer.due != now || !(id in timers)) continue;
      if (timer.once) {
        delete timers[id];
      } else {
        timer.due += timer.period;
      }
      timer.action.call(getroottable(), id);
    }
  }
}

// The element and all that is visible below it, in document order.
function Visible(element, found = null) {
  found = found || [];
  if (element.val("visibility") == "hidden") return found;
  found.append(element);
  for (local child = element.firstChild(); child; child = child.nextSibling()) {
    Visible(child, found);
  }
  return found;
}

// How many elements there are below this one, hidden or not.
function CountBelow(element) {
  local count = 0;
  for (local child = element.firstChild(); child; child = child.nextSibling()) {
    count += 1 + CountBelow(child);
  }
  return count;
}

function Texts(id) {
  return Join(Visible($(id)).map(@(each) each.text()).filter(@(i, text) text != ""), "|");
}

function FindText(id, text) {
  return Visible($(id)).filter(@(i, each) each.text() == text)[0];
}

// The visible image whose address holds this, or null.
function FindImage(id, part) {
  foreach (each in Visible($(id))) {
    if ((each.val("xlink:href") || "").find(part) != null) return each;
  }
  return null;
}

const kListWidth = 310;

// A number that val answers, which may be null or a string.
local function Number(value) {
  return value == null || value == "" ? 0 : value.tofloat();
}

// Walks what shows below the element, with its offset and the bottom of the clip around it: the
// rows' backgrounds, which fill the list's width, and the texts. A clip's own shape has no fill.
function CollectShown(element, x, y, clip_bottom, boxes, texts) {
  if (element.val("visibility") == "hidden") return;
  x += Number(element.val("translate-x"));
  y += Number(element.val("translate-y"));
  local clip = element.val("clip-path") || "";
  if (clip != "") {
    local shape = $(clip.slice(5, -1)).firstChild();
    local bottom = y + Number(shape.val("y")) + Number(shape.val("height"));
    clip_bottom = clip_bottom == null || bottom < clip_bottom ? bottom : clip_bottom;
  }
  local top = y + Number(element.val("y"));
  local shown = clip_bottom == null || top < clip_bottom;
  if (shown && element.text() != "") {
    texts.append({x = x + Number(element.val("x")), y = top, text = element.text()});
  } else if (shown && Number(element.val("width")) == kListWidth && (element.val("fill") || "") != "") {
    local height = Number(element.val("height"));
    if (height > 1) boxes.append({top = top, bottom = top + height});
  }
  for (local child = element.firstChild(); child; child = child.nextSibling()) {
    CollectShown(child, x, y, clip_bottom, boxes, texts);
  }
}

local function ByPlace(a, b) {
  return a.y != b.y ? a.y <=> b.y : a.x <=> b.x;
}

// The program list as it shows, top to bottom: a line for each row and each process row, its texts
// from left to right and top to bottom; "P1 点此限速 | 100.exe 7 KB/s".
function ShownRows() {
  local boxes = [];
  local texts = [];
  CollectShown($("listwndmgrex_listview"), 0, 0, null, boxes, texts);
  boxes.sort(@(a, b) a.top <=> b.top);
  texts.sort(ByPlace);
  local lines = boxes.map(@(box) Join(texts.filter(@(i, each) each.y >= box.top &&
                                                                each.y < box.bottom)
                                          .map(@(each) each.text), " "));
  return Join(lines, " | ");
}
