#include <gtest/gtest.h>

#include "rewards/coupons/coupons.h"

namespace lw {
namespace {

TEST(CouponAnswer, ReadsOnlyAWellFormedValidAnswerAsValid) {
  using enum CouponValidationStatus;
  const struct {
    const char* Body;
    CouponValidationStatus Status;
    double Amount;
  } cases[] = {
      {R"({"status": 1, "superCashAmount": 1500, "couponCode": "A"})", Valid, 1500},
      {R"({"status": 0, "superCashAmount": 1500})", Invalid, 0},
      {R"({"status": 2, "superCashAmount": 0})", Unverified, 0},
      {R"({"status": 1, "superCashAmount": -5})", Invalid, 0},
      {R"({"status": 1, "superCashAmount": 0})", Invalid, 0},
      {R"({"status": 1, "superCashAmount": 1e999})", Invalid, 0},
      {R"({"status": 1})", Invalid, 0},
      {R"({"status": 3, "superCashAmount": 10})", Invalid, 0},
      {R"({"status": -1, "superCashAmount": 10})", Invalid, 0},
      {R"({"status": "1", "superCashAmount": 10})", Invalid, 0},
      {R"([1, 1500])", Invalid, 0},
      {"<html>oops</html>", Invalid, 0},
      {"", Invalid, 0},
  };
  for (const auto& answer : cases) {
    const CouponRedeemSucceededEvent read = ReadCouponAnswer(answer.Body);
    EXPECT_EQ(read.Status, answer.Status) << answer.Body;
    EXPECT_EQ(read.SuperCashAmount, answer.Amount) << answer.Body;
  }
}

}  // namespace
}  // namespace lw
