#include <gtest/gtest.h>

#include "shop/offers/offer_config.h"

namespace lw {
namespace {

OfferSettings Offer(int id, int priority) {
  OfferSettings settings;
  settings.Id = id;
  settings.Data.Priority = priority;
  return settings;
}

int PriorityOf(const IapOfferConfig& config, int offerId) {
  const OfferSettings* found = config.Find(offerId);
  return found ? found->Data.Priority : -1;
}

// The look-up keeps an index of the list; whatever the list went through since, it answers as a search would.
TEST(IapOfferConfigTest, FindAnswersFromTheListAsItIsNow) {
  IapOfferConfig config;
  config.Offers = {Offer(7, 1), Offer(9, 2), Offer(7, 3)};
  EXPECT_EQ(PriorityOf(config, 7), 1) << "the first of an id";
  EXPECT_EQ(PriorityOf(config, -9), 2) << "either sign";
  EXPECT_EQ(PriorityOf(config, 8), -1);

  config.Offers.push_back(Offer(8, 4));
  EXPECT_EQ(PriorityOf(config, 8), 4) << "an offer added after a look-up";

  config.Offers[0].Id = 11;
  EXPECT_EQ(PriorityOf(config, 7), 3) << "an id changed in place";
  EXPECT_EQ(PriorityOf(config, 11), 1);

  const IapOfferConfig copy = config;
  config.Offers.clear();
  EXPECT_EQ(PriorityOf(config, 9), -1) << "an emptied list";
  EXPECT_EQ(PriorityOf(copy, 9), 2) << "a copy answers from its own list";
}

}  // namespace
}  // namespace lw
