#pragma once

#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "simulator/lmgui2/tree/style.h"
#include "simulator/lmgui2/vm/machine.h"

namespace sim {

enum class Tag { kGroup, kRect, kPath, kImage, kText, kClipPath };

enum class MouseEvent { kDown, kUp, kClick, kMove, kOver, kOut };

struct Listener {
  MouseEvent event;
  bool captures;
  Value function;
  Value parameter;

  bool operator==(const Listener&) const = default;
};

class Document;

// A node of the page. Its parent and the script's handle to it share its ownership.
class Element : public std::enable_shared_from_this<Element> {
 public:
  Element(Document& document, Tag tag) : document_(document), tag_(tag) {}
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  ~Element();

  Tag tag() const { return tag_; }
  const Style& style() const { return style_; }
  const std::wstring& text() const { return text_; }
  Element* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Element>>& children() const { return children_; }

  void SetAttribute(std::wstring_view name, const AttributeValue& value);
  void SetText(std::wstring text);

  // False when that would put the element inside itself.
  bool AppendTo(Element& parent);

  // Takes the element out of the tree, and empties it and everything below it. Answers how many
  // elements that were.
  size_t Remove();

  // An area of the parent's outside of which neither this element nor any below it draws.
  const Box& Reach() const;

  // Animations run for as long as this stays what it was when they started.
  int animation_round() const { return animation_round_; }
  void StopAnimations() { ++animation_round_; }

  std::vector<Listener> listeners;
  Value widget;

 private:
  void Detach();
  size_t Empty();
  void NoteChange();
  Box OwnReach() const;

  Document& document_;
  Tag tag_;
  Style style_;
  std::wstring text_;
  Element* parent_ = nullptr;
  std::vector<std::shared_ptr<Element>> children_;
  mutable std::optional<Box> reach_;
  int animation_round_ = 0;
};

// A page's tree. It must outlive its elements, and the weak pointers to them.
class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The root's parent, which stands for the whole page.
  Element& top() const { return *top_; }
  Element& root() const { return *root_; }

  std::shared_ptr<Element> Create(Tag tag) {
    return std::allocate_shared<Element>(std::pmr::polymorphic_allocator<>{&pool_}, *this, tag);
  }
  Element* Find(std::wstring_view id) const;

  // Whether anything has changed since the last call.
  bool TakeChange() { return std::exchange(changed_, false); }

  // Called at the first change after TakeChange.
  std::function<void()> on_change;

 private:
  friend class Element;

  struct IdHash : std::hash<std::wstring_view> {
    using is_transparent = void;
  };

  void NoteChange();
  void AddId(Element& element);
  void DropId(Element& element);

  // A list drops and makes thousands of elements a second; Wine's heap slows with their number.
  std::pmr::unsynchronized_pool_resource pool_;
  bool changed_ = true;
  std::unordered_map<std::wstring, std::vector<Element*>, IdHash, std::equal_to<>> by_id_;
  std::shared_ptr<Element> top_;
  std::shared_ptr<Element> root_;
};

}  // namespace sim
