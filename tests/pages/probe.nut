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
