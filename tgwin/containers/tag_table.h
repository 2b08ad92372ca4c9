#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "tgwin/containers/control_creator.h"

// A row of a table of markup tags.
struct TgTag {
  std::string_view name;
  std::unique_ptr<CTgWindow> (*create)(ITgControlCreator* creator);
};

template <typename Control>
inline constexpr TgTag kTgTag = {
    Control::kTag,
    [](ITgControlCreator*) -> std::unique_ptr<CTgWindow> { return std::make_unique<Control>(); }};

// For a container inside which the creator's tags stay available.
template <typename Container>
inline constexpr TgTag kTgTagWithCreator = {
    Container::kTag, [](ITgControlCreator* creator) -> std::unique_ptr<CTgWindow> {
      auto container = std::make_unique<Container>();
      container->set_creator(creator);
      return container;
    }};

// Null when the table lacks the tag. Tags are case-sensitive.
std::unique_ptr<CTgWindow> TgCreateByTag(std::span<const TgTag> table, std::string_view tag,
                                         ITgControlCreator* creator);

// The tags that every container knows.
std::span<const TgTag> TgBuiltInTags();
