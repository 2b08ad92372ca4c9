/*
 * Makes refills of the program list, from a short notation or at random, sends them to the page
 * and works out what the list should then show. ListDriver::Refill first hands the page a table of
 * processes and then makes the calls of a refresh: empty, insert each row, lay out. Speeds are
 * computed from the number of the refill and the row's position, so Expected can work them out
 * again without anything being stored. The driver's constructor measures what a row and a process
 * row cost in elements, and MostNeeded turns that into a limit for the whole run.
 */
#include "tests/pages/list_churn.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>

#include "pagehost/script_calls.h"

namespace test {
namespace {

constexpr int kBandwidthKb = 2560;
constexpr int kProgramIds = 24;
constexpr int kMostRows = 8;
constexpr int kMostProcesses = 4;
constexpr int kFirstProcessId = 100;
constexpr int kProcessIds = 18;

// Speeds change at every refill, so that a row that kept an earlier program's would show it. They
// are drawn from a few, some in MB/s, so that the page's caches of texts are full after a warm-up.
struct Speeds {
  int send;
  int receive;
};
constexpr int kSpeeds[] = {0, 1, 7, 15, 99, 100, 512, 999, 1023, 1024, 1500, 2047, 2048, 5000};
// In round 1 the row at position 0 sends kSpeeds[1] = 1 and receives kSpeeds[4] = 99. From one
// round to the next the indices move by 1 and 3, never by a multiple of the 14 entries, so both
// speeds of a position change.
Speeds RowSpeeds(int round, size_t position) {
  const auto pick = [](size_t at) { return kSpeeds[at % std::size(kSpeeds)]; };
  const auto turn = static_cast<size_t>(round);
  return {pick(turn + position), pick(turn * 3 + position * 5 + 1)};
}
int ProcessReceive(int pid) { return pid * 10; }
// Added to the receive speed, this makes some process texts change from refill to refill too:
// process 100 shows 1000 to 1003 KB/s.
int ProcessSend(int round) { return round % 4; }

// Whole MB/s are cut off, not rounded: 2047 gives "1 MB/s".
std::string SpeedText(int kb) {
  return kb >= 1024 ? std::to_string(kb / 1024) + " MB/s" : std::to_string(kb) + " KB/s";
}

std::string ProcessName(int pid) { return std::to_string(pid) + ".exe"; }

// GoogleTest writes its own failures to the debugger output too. Only those hold line breaks.
Lines FromPage(Lines lines) {
  std::erase_if(lines, [](const std::string& line) { return line.find('\n') != line.npos; });
  return lines;
}

}  // namespace

// For "1{100,101}+" stoi stops at the brace, the name becomes "P1", and the inner loop reads 100
// and 101, stepping over the comma. "2{}" gives program 2 an empty list, whereas "2" gives it no
// entry. Malformed text is not reported: a missing closing brace ends in an exception from stoi.
ListRefill ParseRefill(std::string_view text) {
  ListRefill refill;
  std::istringstream words{std::string{text}};
  for (std::string word; words >> word;) {
    ListRefill::Row row;
    size_t at = 0;
    row.id = std::stoi(word, &at);
    const size_t name_end = word.find_first_of("{+", at);
    row.name = "P" + word.substr(0, name_end);
    if (name_end != word.npos && word[name_end] == '{') {
      std::vector<int> pids;
      for (size_t next = name_end + 1; word[next] != '}';) {
        pids.push_back(std::stoi(word.substr(next), &at));
        next += at + (word[next + at] == ',');
      }
      // try_emplace keeps the first list given for an id. In "1b 1{100}" the first word has no
      // braces and so makes no entry, and the second one's list counts.
      refill.processes.try_emplace(row.id, std::move(pids));
    }
    row.expanded = word.back() == '+';
    refill.rows.push_back(std::move(row));
  }
  return refill;
}

ListRefill ListChurn::Next() {
  ListRefill refill;
  std::vector<int> pool(kProcessIds);
  std::iota(pool.begin(), pool.end(), kFirstProcessId);
  // Processes are taken off the end of a freshly shuffled pool, so within one refill a process
  // belongs to one program at most, but it may turn up under another in the next.
  std::ranges::shuffle(pool, random_);
  std::map<int, int> mentions;
  for (int count = 1 + Draw(kMostRows - 1); count > 0; --count) {
    const int id = 1 + Draw(kProgramIds - 1);
    // A second row of an id is named apart, as a game under the id of other software is.
    const int mention = mentions[id]++;
    std::string name = "P" + std::to_string(id) + std::string(mention, 'b');
    refill.rows.push_back({id, std::move(name), Draw(1) == 1});
    // The processes go by id, so a second row of the id has none of its own to draw.
    if (mention > 0) continue;
    // Eight programs could ask for 32 processes and the pool has 18, so the later ones may get
    // fewer, or an empty list.
    const size_t taken = std::min<size_t>(Draw(kMostProcesses), pool.size());
    refill.processes[id].assign(pool.end() - static_cast<ptrdiff_t>(taken), pool.end());
    pool.resize(pool.size() - taken);
  }
  return refill;
}

// Every row of one id, so that each shows all of its processes.
ListRefill ListChurn::Largest() {
  ListRefill refill;
  for (int row = 0; row < kMostRows; ++row) {
    refill.rows.push_back({1, "P1" + std::string(row, 'b'), true});
  }
  // With 8 rows that share 4 processes the list shows 32 process rows, more than rows of different
  // ids could get from the pool of 18.
  std::vector<int>& pids = refill.processes[1];
  for (int pid = kFirstProcessId; pid < kFirstProcessId + kMostProcesses; ++pid)
    pids.push_back(pid);
  return refill;
}

// Each count is the growth since the step before: the bare list, then one row, then one process
// row. This relies on the third refill reusing the row of the second, and on no row having been
// made earlier.
ListDriver::ListDriver(TestPage& page) : page_(page) {
  SqCallRootFunction(page_.vm(), L"sqsu_RemoveNettabListLoading");
  empty_count_ = ElementCount();
  EXPECT_THAT(Refill(ParseRefill("1")), testing::IsEmpty());
  row_count_ = ElementCount() - empty_count_;
  EXPECT_THAT(Refill(ParseRefill("1{100}")), testing::IsEmpty());
  process_row_count_ = ElementCount() - empty_count_ - row_count_;
}

Lines ListDriver::Refill(const ListRefill& refill) {
  // Expected reads round_ too, so it must go up before the speeds are computed, and Expected fits
  // only the latest refill.
  ++round_;
  std::string table = "processes = {";
  size_t processes = 0;
  for (const auto& [id, pids] : refill.processes) {
    table += "[" + std::to_string(id) + "] = [";
    for (const int pid : pids) {
      table += "{softid = " + std::to_string(pid) + ", softname = \"" + ProcessName(pid) +
               "\", reves = " + std::to_string(ProcessReceive(pid)) +
               ", sends = " + std::to_string(ProcessSend(round_)) +
               ", isKillable = " + std::to_string(pid % 2) + ", proID = " + std::to_string(pid) +
               "},";
    }
    table += "],";
  }
  // The table must be in place before the rows are inserted, because the page asks for a program's
  // processes during the insertion.
  Lines reported = FromPage(page_.Run(table + "}"));

  HSQUIRRELVM vm = page_.vm();
  // The 1 asks the page to keep its scroll position.
  SqCallRootFunctionInt(vm, L"sqsu_EmptyList", 1);
  for (size_t position = 0; position < refill.rows.size(); ++position) {
    const ListRefill::Row& row = refill.rows[position];
    const Speeds speeds = RowSpeeds(round_, position);
    // The name is widened character by character, which is right only for ASCII names.
    SqCallInsertItem(vm, row.id, std::wstring(row.name.begin(), row.name.end()).c_str(),
                     row.expanded, false, 0, kBandwidthKb, speeds.receive, speeds.send);
    const auto found = refill.processes.find(row.id);
    // Counted for each row, not for each id: two rows of a program with 3 processes need 6 process
    // rows.
    if (found != refill.processes.end()) processes += found->second.size();
  }
  SqCallRootFunctionBool(vm, L"sqsu_LayoutItems", false);

  most_rows_ = std::max(most_rows_, refill.rows.size());
  most_processes_ = std::max(most_processes_, processes);
  const Lines more = FromPage(page_.TakeOutput());
  reported.insert(reported.end(), more.begin(), more.end());
  return reported;
}

std::string ListDriver::Shown() { return Eval("ShownRows()"); }

// Texts in the order in which Shown reads them: by line, and within a line from the left.
std::string ListDriver::Expected(const ListRefill& refill) const {
  std::vector<std::string> lines;
  for (size_t position = 0; position < refill.rows.size(); ++position) {
    const ListRefill::Row& row = refill.rows[position];
    const Speeds speeds = RowSpeeds(round_, position);
    // The sent speed stands on the left and the received one on the right, the reverse of their
    // order in SqCallInsertItem. In round 3, "1{100}+" gives "15 KB/s P1 点此限速 1 MB/s | 100.exe
    // 1003 KB/s".
    lines.push_back(SpeedText(speeds.send) + " " + row.name + " 点此限速 " +
                    SpeedText(speeds.receive));
    const auto found = refill.processes.find(row.id);
    if (!row.expanded || found == refill.processes.end()) continue;
    for (const int pid : found->second) {
      lines.push_back(ProcessName(pid) + " " +
                      SpeedText(ProcessReceive(pid) + ProcessSend(round_)));
    }
  }
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " | ") + line;
  return text;
}

int ListDriver::ElementCount() { return std::stoi(Eval(R"(CountBelow($("bodybg_list")))")); }

// The two maxima may come from different refills. Their costs are added because the page keeps
// elements for reuse and does not remove them.
int ListDriver::MostNeeded() const {
  return empty_count_ + row_count_ * static_cast<int>(most_rows_) +
         process_row_count_ * static_cast<int>(most_processes_);
}

std::string ListDriver::Eval(const std::string& expression) {
  const Lines lines = FromPage(page_.Run("print(\"=\" + (" + expression + "))"));
  if (lines.size() == 1 && lines[0].starts_with('=')) return lines[0].substr(1);
  ADD_FAILURE() << expression << " gave " << testing::PrintToString(lines);
  return {};
}

}  // namespace test
