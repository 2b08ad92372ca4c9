#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/pagehost/test_page.h"

namespace test {

// One refill of the program list, as the module's refresh sends it. The module answers
// SvgGetGetSubItemInfo by program id, so rows of one id share their processes.
struct ListRefill {
  struct Row {
    int id = 0;
    std::string name;
    bool expanded = false;
  };
  std::vector<Row> rows;
  std::map<int, std::vector<int>> processes;  // Process ids by program id, in the module's order.
};

// Reads "1{100,101}+ 1b 3": program 1 unfolded, with processes 100 and 101; a second row of id 1,
// named "P1b"; program 3. A program lists the processes of its first mention.
ListRefill ParseRefill(std::string_view text);

// Refills of 1 to 8 programs drawn from 24 ids, any of them twice, each with up to 4 processes
// from a pool of 18 that moves between programs, unfolded or not at random.
class ListChurn {
 public:
  explicit ListChurn(uint32_t seed) : random_(seed) {}

  ListRefill Next();
  // The refill that needs the most elements of any that Next may draw.
  static ListRefill Largest();

 private:
  int Draw(int most) { return std::uniform_int_distribution<int>{0, most}(random_); }

  std::mt19937 random_;
};

// Refills the program list of the real page through the calls of the module's refresh, and reads
// what the list then shows. The page must have been opened with the probe, and no row made yet.
class ListDriver {
 public:
  explicit ListDriver(TestPage& page);

  // Answers what the page reported meanwhile: script errors, above all.
  Lines Refill(const ListRefill& refill);

  // A line for each row and process row, from the top: "2 KB/s P1 点此限速 7 KB/s | 100.exe 9
  // KB/s".
  std::string Shown();
  // What Shown answers when the last refill shows as it was sent.
  std::string Expected(const ListRefill& refill) const;

  int ElementCount();
  // How many elements the largest refill so far needs: the list's own, one row's for each row
  // of the longest refill, and one process row's for each process of the refill with the most.
  int MostNeeded() const;

 private:
  std::string Eval(const std::string& expression);

  TestPage& page_;
  int round_ = 0;
  int empty_count_ = 0;
  int row_count_ = 0;
  int process_row_count_ = 0;
  size_t most_rows_ = 0;
  size_t most_processes_ = 0;
};

}  // namespace test
