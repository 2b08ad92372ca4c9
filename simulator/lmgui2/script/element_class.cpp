/*
 * Gives scripts three native classes: elements, animations and mouse events. A method unwraps the
 * C++ object behind its handle, checks the arguments, acts, and wraps any element it answers with.
 * A handle shares ownership of its element, which therefore lives on outside the tree while a
 * script holds the handle. InstallElementClasses has to run before anything is wrapped, as
 * wrapping uses the classes it stores in the runtime. An animation is prepared in several calls
 * and leaves its script object when it starts.
 */
#include "simulator/lmgui2/script/element_class.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "simulator/lmgui2/animation.h"

namespace sim {
namespace {

// Scripts' objects that refer to each other are freed only by a collection. Removing elements is
// what leaves them behind, so one is due after this many.
constexpr size_t kRemovalsPerCollection = 8192;

constexpr std::pair<std::wstring_view, Tag> kTags[] = {
    {L"g", Tag::kGroup},     {L"rect", Tag::kRect}, {L"path", Tag::kPath},
    {L"image", Tag::kImage}, {L"text", Tag::kText}, {L"clipPath", Tag::kClipPath},
};

constexpr std::pair<std::wstring_view, MouseEvent> kEvents[] = {
    {L"mousedown", MouseEvent::kDown}, {L"mouseup", MouseEvent::kUp},
    {L"click", MouseEvent::kClick},    {L"mousemove", MouseEvent::kMove},
    {L"mouseover", MouseEvent::kOver}, {L"mouseout", MouseEvent::kOut},
};

// Names must match exactly, case included. The caller supplies the error, so that a script learns
// which kind of name was wrong.
auto LookUp(const auto& table, std::wstring_view name, const wchar_t* error) {
  for (const auto& [known, meaning] : table) {
    if (known == name) return meaning;
  }
  throw ScriptError{error};
}

MouseEvent EventNamed(const Value& name) {
  return LookUp(kEvents, name.AsText(), L"unknown event");
}

// A page may be given a new handle at each look-up, so that two handles of one element differ.
struct ElementHandle {
  std::shared_ptr<Element> element;
};

// What realTextSize adds to the whole pixels that GDI measures, as an engine that lays text out
// more finely may.
constexpr float kSubpixel = 0.25f;

// The shortest text that reads back as the number.
std::wstring NumberText(float number) {
  char digits[32];
  // Negative zero equals 0 as well, so it is written as 0 and not as -0. A float of 10 gives 10,
  // without a decimal point.
  const auto end = std::to_chars(digits, digits + sizeof digits, number == 0 ? 0.0f : number).ptr;
  return {digits, end};
}

Element& ThisElement(const NativeCall& call) { return UnwrapElement(call.runtime, call.self()); }

Value Attr(const NativeCall& call) {
  Element& element = ThisElement(call);
  const Value given = call[0];
  // Strings and numbers in place of the table or list are refused, as is any further argument.
  if (call.argument_count() != 1 || (given.type() != OT_TABLE && given.type() != OT_ARRAY)) {
    throw ScriptError{L"attr takes one table or one list"};
  }
  if (given.type() == OT_TABLE) {
    given.ForEachSlot(
        [&](const Value& name, const Value& value) { SetAttribute(element, name, value); });
    return {};
  }
  const std::vector<Value> list = given.Items();
  // Checked before the loop, so that a list such as x, 10, y is refused without setting x. A pair
  // that fails inside the loop leaves the earlier pairs set.
  if (list.size() % 2 != 0) throw ScriptError{L"an attribute lacks its value"};
  for (size_t at = 0; at < list.size(); at += 2) SetAttribute(element, list[at], list[at + 1]);
  return {};
}

// Null for what was never given, and a text for everything else: numbers too.
Value Val(const NativeCall& call) {
  Machine& machine = call.runtime.machine;
  const Style& style = ThisElement(call).style();
  const std::wstring_view name = call[0].AsText();
  if (!style.IsGiven(name)) return {};
  const AttributeValue value = style.Get(name);
  // The text is copied into the machine, and a number goes through NumberText, so a script
  // compares the result with a string such as 10.
  if (const auto* text = std::get_if<std::wstring_view>(&value)) return machine.Text(*text);
  return machine.Text(NumberText(std::get<float>(value)));
}

Value Text(const NativeCall& call) {
  // The number of arguments chooses between reading and setting; an explicit null is an argument
  // and so sets the text.
  if (call.argument_count() == 0) {
    RequireTestScript(call, L"a page cannot read a text back");
    return call.runtime.machine.Text(ThisElement(call).text());
  }
  ThisElement(call).SetText(call[0].ToText());
  return {};
}

// Searches depth first, the element itself before its children, and so finds the first text in
// painting order.
const Element* FindFirstText(const Element& element) {
  if (element.tag() == Tag::kText) return &element;
  for (const std::shared_ptr<Element>& child : element.children()) {
    if (const Element* text = FindFirstText(*child)) return text;
  }
  return nullptr;
}

// Measures one text only, even if the element holds several, and measures it in full, without the
// ellipsis that drawing may apply. A measured width of 40 is answered as 40.25; without a text
// both sizes are exactly 0.
Value RealTextSize(const NativeCall& call) {
  Machine& machine = call.runtime.machine;
  const Element* text = FindFirstText(ThisElement(call));
  Font* font = text ? &call.runtime.fonts.Get(text->style()) : nullptr;
  Value size = machine.NewTable();
  size.Set(L"width", machine.Float(font ? font->Measure(text->text()) + kSubpixel : 0));
  size.Set(L"height", machine.Float(font ? font->line_height() + kSubpixel : 0));
  return size;
}

// The document's top and its root stay where they are.
Element& MovableElement(const NativeCall& call) {
  Element& element = ThisElement(call);
  const Document& document = call.runtime.document;
  if (&element == &document.top() || &element == &document.root()) {
    throw ScriptError{L"the root cannot be moved or removed"};
  }
  return element;
}

Value AppendTo(const NativeCall& call) {
  // Both handles are unwrapped before the tree is touched, so a wrong argument moves nothing.
  if (!MovableElement(call).AppendTo(UnwrapElement(call.runtime, call[0]))) {
    throw ScriptError{L"an element cannot hold itself"};
  }
  return {};
}

Value Remove(const NativeCall& call) {
  RequireTestScript(call, L"a page cannot remove an element");
  Runtime& runtime = call.runtime;
  runtime.removed_since_collection += MovableElement(call).Remove();
  // The count adds up over calls and starts again from 0 once a collection is due, which spares
  // most removals its cost.
  if (runtime.removed_since_collection >= kRemovalsPerCollection) {
    runtime.removed_since_collection = 0;
    sq_collectgarbage(runtime.machine.vm());
  }
  return {};
}

Value FirstChild(const NativeCall& call) {
  const auto& children = ThisElement(call).children();
  return WrapElement(call.runtime, children.empty() ? nullptr : children.front().get());
}

Value NextSibling(const NativeCall& call) {
  RequireTestScript(call, L"a page cannot walk to a sibling");
  const Element& element = ThisElement(call);
  if (!element.parent()) return {};
  const auto& siblings = element.parent()->children();
  // An element is among its parent's children, so the search succeeds, and one step further is at
  // most the end. The last sibling thus gives null.
  const auto next = std::ranges::find(siblings, &element, &std::shared_ptr<Element>::get) + 1;
  return WrapElement(call.runtime, next == siblings.end() ? nullptr : next->get());
}

Value Parent(const NativeCall& call) {
  return WrapElement(call.runtime, ThisElement(call).parent());
}

Value Widget(const NativeCall& call) { return ThisElement(call).widget; }

Value SetWidget(const NativeCall& call) {
  ThisElement(call).widget = call[0];
  return {};
}

// The promise names four arguments and makes none of them optional.
Value Bind(const NativeCall& call) {
  if (call.argument_count() != 4) {
    throw ScriptError{L"bind takes four arguments"};
  }
  // The script gives event, function, flag, parameter, while a listener stores the flag before the
  // function. A bad event or function throws before anything is added. Binding the same function
  // twice adds two listeners.
  ThisElement(call).listeners.push_back(
      {EventNamed(call[0]), call[2].AsBool(), RequireFunction(call[1]), call[3]});
  return {};
}

// Unless told otherwise, it removes every listener of the event, whatever function it is given.
Value Unbind(const NativeCall& call) {
  const MouseEvent event = EventNamed(call[0]);
  // Null stands for every function. With the switch on, a call that gives no function therefore
  // still removes all listeners of the event.
  const Value function = call.runtime.readings.unbind_one_function ? call[1] : Value{};
  std::erase_if(ThisElement(call).listeners, [&](const Listener& listener) {
    return listener.event == event && (function.IsNull() || listener.function == function);
  });
  return {};
}

Value Anim(const NativeCall& call) {
  Element& element = ThisElement(call);
  // The running animations stop at this call, not when the new one starts.
  if (call[0].AsBool()) element.StopAnimations();
  auto animation = std::make_unique<Animation>();
  // A weak reference, so that a prepared animation does not keep its element alive.
  animation->element = element.weak_from_this();
  return NativeClass<Animation>::Wrap(call.runtime.machine, call.runtime.animation_class,
                                      std::move(animation));
}

Animation& ThisAnimation(const NativeCall& call) {
  return NativeClass<Animation>::Unwrap(call.runtime.machine, call.self(),
                                        L"an animation is expected");
}

Value Custom(const NativeCall& call) {
  Animation& animation = ThisAnimation(call);
  if (call[0].type() != OT_TABLE) throw ScriptError{L"a table of targets is expected"};
  call[0].ForEachSlot([&](const Value& name, const Value& target) {
    if (!target.IsNumber()) throw ScriptError{L"only numbers can be animated"};
    // The name is copied, as the track outlives this call. Calling again adds further tracks to
    // the earlier ones, while the duration is replaced.
    animation.tracks.push_back({std::wstring{name.AsText()}, LimitCoordinate(target.AsFloat())});
  });
  animation.duration = std::chrono::milliseconds{RoundToPixel(call[1].AsFloat())};
  if (call[2].IsFunction()) {
    // The callback runs after this call is over, so it holds the function by value; the machine is
    // held by reference and has to outlive the animation. Without a function in third place,
    // on_done stays as it was.
    animation.on_done = [&machine = call.runtime.machine, done = call[2]] { machine.Call(done); };
  }
  // Answering with the animation itself lets a script chain start onto custom.
  return call.self();
}

Value Start(const NativeCall& call) {
  // The contents move out and leave an empty animation in the script's object, so a second start
  // does not run the same tracks again.
  StartAnimation(std::exchange(ThisAnimation(call), {}), call.runtime.timers);
  return {};
}

template <LONG POINT::*kAxis>
Value ClientCoordinate(const NativeCall& call) {
  Machine& machine = call.runtime.machine;
  const POINT& point = NativeClass<POINT>::Unwrap(machine, call.self(), L"an event is expected");
  return machine.Integer(point.*kAxis);
}

}  // namespace

void InstallElementClasses(Runtime& runtime) {
  Machine& machine = runtime.machine;
  const std::initializer_list<NativeEntry> element_methods = {
      {L"attr", Native<Attr>},
      {L"val", Native<Val>},
      {L"text", Native<Text>},
      {L"realTextSize", Native<RealTextSize>},
      {L"appendTo", Native<AppendTo>},
      {L"remove", Native<Remove>},
      {L"firstChild", Native<FirstChild>},
      {L"nextSibling", Native<NextSibling>},
      {L"parent", Native<Parent>},
      {L"widget", Native<Widget>},
      {L"setWidget", Native<SetWidget>},
      {L"bind", Native<Bind>},
      {L"unbind", Native<Unbind>},
      {L"anim", Native<Anim>},
  };
  runtime.element_class = NativeClass<ElementHandle>::Create(machine, element_methods);
  runtime.animation_class = NativeClass<Animation>::Create(
      machine, {{L"custom", Native<Custom>}, {L"start", Native<Start>}});
  // An event object is nothing but a point; the two methods differ only in the member that they
  // read.
  runtime.event_class =
      NativeClass<POINT>::Create(machine, {{L"clientX", Native<ClientCoordinate<&POINT::x>>},
                                           {L"clientY", Native<ClientCoordinate<&POINT::y>>}});
}

Value WrapElement(Runtime& runtime, Element* element) {
  if (!element) return {};
  // The element must already be owned by a shared pointer, or shared_from_this throws.
  return NativeClass<ElementHandle>::Wrap(
      runtime.machine, runtime.element_class,
      std::make_unique<ElementHandle>(ElementHandle{element->shared_from_this()}));
}

Element& UnwrapElement(Runtime& runtime, const Value& value) {
  // The reference is good for as long as the handle or another owner keeps the element.
  return *NativeClass<ElementHandle>::Unwrap(runtime.machine, value, L"an element is expected")
              .element;
}

std::shared_ptr<Element> CreateElement(Runtime& runtime, std::wstring_view tag) {
  return runtime.document.Create(LookUp(kTags, tag, L"unknown tag"));
}

void SetAttribute(Element& element, const Value& name, const Value& value) {
  if (name.type() != OT_STRING) throw ScriptError{L"an attribute's name is expected"};
  // Integers are passed on as floats too. Null is handed on as an empty value instead of being
  // refused, but a boolean ends in the error below.
  if (value.IsNumber()) return element.SetAttribute(name.AsText(), value.AsFloat());
  if (value.type() == OT_STRING) return element.SetAttribute(name.AsText(), value.AsText());
  if (value.IsNull()) return element.SetAttribute(name.AsText(), {});
  throw ScriptError{L"an attribute is a number or a string"};
}

void CallListener(Runtime& runtime, const Listener& listener, POINT point) {
  // Each listener gets a fresh event with its own copy of the point, so a script may keep one or
  // lose it freely. The parameter given to bind follows as the second argument.
  const Value event = NativeClass<POINT>::Wrap(runtime.machine, runtime.event_class,
                                               std::make_unique<POINT>(point));
  runtime.machine.Call(listener.function, {event, listener.parameter});
}

}  // namespace sim
