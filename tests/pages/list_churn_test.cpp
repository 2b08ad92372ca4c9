/*
 * Runs series of refills through one ListDriver and checks after each that the page reported
 * nothing, that the list shows what was sent, and that it has not made more elements than the
 * largest refill so far needs. A series is written out in the notation of ParseRefill or drawn
 * from a seed, and its refills share one page, so that leftovers of earlier ones can show.
 */
#include "tests/pages/list_churn.h"

#include <memory>
#include <string>
#include <vector>

#include "tests/pages/page_test.h"

namespace {

using testing::IsEmpty;

// Refills in the notation of ParseRefill, or so many random ones from a seed.
struct Churn {
  const char* name;
  std::vector<const char*> refills;
  uint32_t seed = 0;
  int random_refills = 0;
};

// GoogleTest finds this by the type of its argument and prints the name instead of the bytes of
// the struct.
void PrintTo(const Churn& churn, std::ostream* out) { *out << churn.name; }

const Churn kChurns[] = {
    {"AProcessIdBackUnderAnotherProgram", {"1{100}+ 3", "2{100}+", "4 5", "6{100,101}+"}},
    {"AProcessMovedToAProgramFilledBefore",
     {"1{200}+ 2{100}+", "1{200,100}+ 2{}", "1{200,100}+", "2{300}+"}},
    {"TwoRowsOfOneId", {"1 1b", "1 2", "1{100}+ 1b+ 2{101}+", "1b 1{100} 1bb+", "3"}},
    {"RandomSeed1", {}, 1, 400},
    {"RandomSeed2", {}, 2, 400},
    {"RandomSeed3", {}, 3, 400},
};

class ListChurnTest : public test::PageTest, public testing::WithParamInterface<Churn> {
 protected:
  void SetUp() override {
    OpenPanel();
    // The driver measures the page in its constructor, so the panel has to be open by now.
    driver_ = std::make_unique<test::ListDriver>(page_);
  }

  // The list must show what was sent, and hold no more than the largest refill needs.
  void RefillAndCheck(const test::ListRefill& refill, int round) {
    EXPECT_THAT(driver_->Refill(refill), IsEmpty()) << "refill " << round;
    EXPECT_EQ(driver_->Shown(), driver_->Expected(refill)) << "refill " << round;
    EXPECT_LE(driver_->ElementCount(), driver_->MostNeeded()) << "refill " << round;
  }

  std::unique_ptr<test::ListDriver> driver_;
};

TEST_P(ListChurnTest, ShowsEveryRefillAsSent) {
  const Churn& churn = GetParam();
  int round = 0;
  for (const char* refill : churn.refills) RefillAndCheck(test::ParseRefill(refill), ++round);
  test::ListChurn random{churn.seed};
  // Stops at the first failing refill, whose number is in the message, since later ones would
  // build on a list that is already wrong.
  for (int i = 0; i < churn.random_refills && !HasFailure(); ++i) {
    RefillAndCheck(random.Next(), ++round);
  }
}

INSTANTIATE_TEST_SUITE_P(Churns, ListChurnTest, testing::ValuesIn(kChurns),
                         [](const testing::TestParamInfo<Churn>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the same goes for the names in kChurns.
                           return std::string{info.param.name};
                         });

}  // namespace
