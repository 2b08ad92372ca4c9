/*
 * Maintains the tree together with two things drawn from it: the index of ids and each element's
 * cached reach. A change clears the cached reach from the element upwards and marks the document,
 * which calls on_change just once until TakeChange. Removal detaches an element and then empties
 * it and all below it, so a handle that outlives it holds one without children, id or listeners.
 */
#include "simulator/lmgui2/tree/element.h"

#include <algorithm>

namespace sim {

// The index holds plain pointers, so the id has to go now, and children that others still own must
// not point back here.
Element::~Element() {
  document_.DropId(*this);
  for (const std::shared_ptr<Element>& child : children_) child->parent_ = nullptr;
}

void Element::SetAttribute(std::wstring_view name, const AttributeValue& value) {
  // A style may declare an id as well. The old id is dropped before Set, since DropId looks it up
  // by the current style.
  const bool may_rename = name == L"id" || name == L"style";
  // An id given again makes the element the last to have it, even when it is the same.
  if (may_rename) document_.DropId(*this);
  const bool changed = style_.Set(name, value);
  if (may_rename) document_.AddId(*this);
  if (changed) NoteChange();
}

void Element::SetText(std::wstring text) {
  text_ = std::move(text);
  NoteChange();
}

bool Element::AppendTo(Element& parent) {
  for (const Element* above = &parent; above; above = above->parent_) {
    if (above == this) return false;
  }
  // Detach may release the last other owner, so this one keeps the element alive until the new
  // parent has it.
  std::shared_ptr<Element> self = shared_from_this();
  Detach();
  parent.children_.push_back(std::move(self));
  parent_ = &parent;
  parent.NoteChange();
  return true;
}

size_t Element::Remove() {
  const std::shared_ptr<Element> self = shared_from_this();
  Detach();
  return Empty();
}

void Element::Detach() {
  if (!parent_) return;
  parent_->NoteChange();
  std::erase_if(std::exchange(parent_, nullptr)->children_,
                [this](const std::shared_ptr<Element>& child) { return child.get() == this; });
}

size_t Element::Empty() {
  document_.DropId(*this);
  style_.id.clear();
  StopAnimations();
  listeners.clear();
  widget = {};
  NoteChange();
  // Counts itself, so a group with two leaves answers 3.
  size_t count = 1;
  for (const std::shared_ptr<Element>& child : std::exchange(children_, {})) {
    child->parent_ = nullptr;
    count += child->Empty();
  }
  return count;
}

void Element::NoteChange() {
  // An element without a reach has passed the news up before.
  for (Element* element = this; element && element->reach_; element = element->parent_) {
    element->reach_.reset();
  }
  document_.NoteChange();
}

const Box& Element::Reach() const {
  if (reach_) return *reach_;
  if (style_.IsHidden() || tag_ == Tag::kClipPath) return reach_.emplace();
  Box inside = OwnReach();
  for (const std::shared_ptr<Element>& child : children_) inside.Include(child->Reach());
  return reach_.emplace(style_.Placement().Apply(inside));
}

// Generous where the true size would take a font or an image to know.
Box Element::OwnReach() const {
  constexpr float kLargestImage = 4096;
  const Style& s = style_;
  switch (tag_) {
    case Tag::kRect:
      return {s.x, s.y, s.x + s.width, s.y + s.height};
    case Tag::kPath:
      return s.outline ? s.outline->Bounds() : Box{};
    case Tag::kImage:
      return {s.x, s.y, s.x + (s.width > 0 ? s.width : kLargestImage),
              s.y + (s.height > 0 ? s.height : kLargestImage)};
    case Tag::kText: {
      // Allows two font sizes a glyph to either side, whatever the anchor: five letters at size 12
      // add 120 both ways.
      const float widest_glyph = 2 * s.font_size;
      const float length = widest_glyph * static_cast<float>(text_.size());
      return {s.x - length, s.y - widest_glyph, s.x + s.width + length, s.y + s.font_size};
    }
    default:
      return {};
  }
}

// pool_ and by_id_ are declared ahead of these two, so they are ready here and still there when
// the elements are destroyed.
Document::Document() : top_(Create(Tag::kGroup)), root_(Create(Tag::kGroup)) {
  root_->AppendTo(*top_);
}

Element* Document::Find(std::wstring_view id) const {
  const auto found = by_id_.find(id);
  // The latest holder wins; once it is dropped, the one before is found again.
  return found == by_id_.end() ? nullptr : found->second.back();
}

void Document::NoteChange() {
  if (!std::exchange(changed_, true) && on_change) on_change();
}

void Document::AddId(Element& element) {
  if (!element.style().id.empty()) by_id_[element.style().id].push_back(&element);
}

void Document::DropId(Element& element) {
  if (element.style().id.empty()) return;
  const auto found = by_id_.find(element.style().id);
  if (found == by_id_.end()) return;
  std::erase(found->second, &element);
  // No empty list stays behind, as Find takes the last entry of whichever list it meets.
  if (found->second.empty()) by_id_.erase(found);
}

}  // namespace sim
