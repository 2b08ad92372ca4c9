#pragma once

#include <windows.h>

#include <cstddef>

// The two records of kTgNotifyList. They begin alike, and the action tells them apart.

inline constexpr int kTgNoRow = -1;

enum TgListAction : int {
  kTgBarClick = 1,
  kTgBarLeftDown = 2,
  kTgBarRightClick = 3,
  kTgBarRightDown = 4,
  kTgBarEnter = 5,
  kTgBarLeave = 6,
  kTgBarDoubleClick = 7,
  kTgRowEnter = 21,
  kTgRowLeftDown = 22,
  kTgRowClick = 23,
  kTgRowRightDown = 24,
  kTgRowRightClick = 25,
  kTgRowLeave = 26,
  kTgRowDoubleClick = 27,
};

// What the mouse did to a row of a list, or to its scroll bar.
struct TgListNotice {
  NMHDR header{};
  int list_id = 0;
  TgListAction action{};
  int row_index = kTgNoRow;
  const char* list_class = "";
  int target_id = 0;
  const char* target_class = "";
};

enum TgRowAction : int {
  kTgChildMove = 101,
  kTgChildLeftDown = 102,
  kTgChildClick = 103,
  kTgChildRightDown = 104,
  kTgChildRightClick = 105,
  kTgChildLeave = 106,
  kTgChildDoubleClick = 107,
};

// What the mouse did to a control in a row. Outside a list, the list's fields keep their defaults.
struct TgRowNotice {
  NMHDR header{};
  int list_id = 0;
  TgRowAction action{};
  int row_index = kTgNoRow;
  const char* list_class = "";
  int row_id = 0;
  const char* row_class = "";
  int child_id = 0;
  const char* child_class = "";
  BOOL ticked = FALSE;  // These two are those of a "check".
  int check_id = 0;
};

#ifndef _WIN64
static_assert(offsetof(TgListNotice, action) == 16 && offsetof(TgListNotice, target_class) == 32);
static_assert(offsetof(TgRowNotice, action) == 16 && offsetof(TgRowNotice, check_id) == 48);
#endif
