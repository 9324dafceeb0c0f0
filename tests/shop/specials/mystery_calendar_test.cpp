/*
 * Checks that MysteryCalendarConfigCheck accepts a complete week of offers and throws ContentError
 * for configurations spoilt in one way. Calendar() builds a configuration with one calendar, whose
 * offers, look and pictures a test can vary, and the check compares it with the offers of the
 * catalogue.
 */
#include "shop/specials/mystery_calendar.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "shop/iap_importer.h"

namespace lw {
namespace {

// The catalogue's calendar offers are 60 to 66.
MysteryCalendarConfig Calendar(std::vector<int> offerIds, bool withLook = true, bool withPictures = true) {
  MysteryCalendarConfig config;
  config.Calendars.push_back({.CalendarId = 1, .StartTime = DateTime::FromCivil(2026, 1, 5, 23), .OfferIds = offerIds});
  // Looks and pictures belong to a calendar through its CalendarId, so leaving out the entry for 1
  // leaves calendar 1 without them.
  if (withLook) config.Looks.push_back({.CalendarId = 1});
  if (withPictures) config.Sprites.push_back({.CalendarId = 1});
  return config;
}

TEST(MysteryCalendarContent, EveryCalendarOfferStandsInACalendarWithItsLookAndPictures) {
  IapImporter catalogue;
  const std::vector<int> week{60, 61, 62, 63, 64, 65, 66};
  EXPECT_NO_THROW(MysteryCalendarConfigCheck(Calendar(week), catalogue));
  // Offer 66 counts as present when it is listed as -66.
  EXPECT_NO_THROW(MysteryCalendarConfigCheck(Calendar({60, 61, 62, 63, 64, 65, -66}), catalogue)) << "either sign";

  const MysteryCalendarConfig broken[] = {
      Calendar(week, false),                         // no look
      Calendar(week, true, false),                   // no pictures
      Calendar({60, 61, 62, 63, 64, 65}),            // 66 in no calendar
      Calendar({60, 61, 62, 63, 64, 65, 66, 10}),    // a limited offer as a day
      Calendar({60, 61, 62, 63, 64, 65, 66, 4711}),  // no offer of the catalogue
  };
  for (const MysteryCalendarConfig& config : broken)
    EXPECT_THROW(MysteryCalendarConfigCheck(config, catalogue), ContentError);
  MysteryCalendarConfig noColumns = Calendar(week);
  noColumns.Looks[0].DaysPerRow = 0;
  EXPECT_THROW(MysteryCalendarConfigCheck(noColumns, catalogue), ContentError) << "a grid without columns";
  MysteryCalendarConfig flat = Calendar(week);
  flat.Looks[0].CalendarPreferredHeight = 0;
  EXPECT_THROW(MysteryCalendarConfigCheck(flat, catalogue), ContentError) << "a grid without height";
  MysteryCalendarConfig empty = Calendar(week);
  // Calendar 2 gets a look and pictures, and calendar 1 still holds the whole week, so the lack of
  // days is the only reason left to throw.
  empty.Calendars.push_back({.CalendarId = 2});
  empty.Looks.push_back({.CalendarId = 2});
  empty.Sprites.push_back({.CalendarId = 2});
  EXPECT_THROW(MysteryCalendarConfigCheck(empty, catalogue), ContentError) << "a calendar without days";
}

}  // namespace
}  // namespace lw
