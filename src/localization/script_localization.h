#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/clock/date_time.h"
#include "utility/text/format.h"

namespace lw {

// A text that the player sees. Calling it gives the current language's wording, with its placeholders filled:
//   ScriptLocalization::Collect()        ScriptLocalization::NotEnoughCash(cashName)
struct Term {
  std::string_view Key;

  std::string operator()() const;
  template <class... Values>
  std::string operator()(const Values&... values) const {
    return FormatTexts((*this)(), {ToText(values)...});
  }
};

#define LW_TERM(Name, key) static constexpr Term Name{key};

class ScriptLocalization {
 public:
#include "localization/terms.inc"

  // For the terms that tables, configuration and single features name.
  template <class... Values>
  static std::string Get(std::string_view term, const Values&... values) {
    return Term{term}(values...);
  }

  // A term that follows a number, or holds one, in the form that the number takes (number_forms.h): "5 карт".
  template <class... Values>
  static std::string GetCounted(std::string_view term, std::int64_t count, const Values&... values) {
    return FormatTexts(CountedText(term, count), {ToText(values)...});
  }

  // Texts whose values need a form of their own.
  static std::string IdleCashAdWatchedPanelBody(double factor);
  static std::string IdleCashAdFailedPanelBody(double factor);
  static std::string IdleCashPanelWatchAdFor(double factor);
  static std::string TripleIdleCashConfirmInfo();
  static std::string GetLocalizedMonth(int month);
  static std::string GetLocalizedDate(DateTime date);

 private:
  static std::string CountedText(std::string_view term, std::int64_t count);
};

class MainlandScriptLocalization {
 public:
#include "localization/mainland_terms.inc"
};

// The texts of event mines, whose keys begin with the event's resource name.
class EventScriptLocalization {
 public:
  static void SetCurrentEventMine(std::string currentEventMine);

  static std::string CurrentEventMineName() { return OfCurrentEvent(" Event Mine"); }
  // The current event's own name ("Candy"); empty while no event is current.
  static std::string CurrentEventName();
  static std::string CurrentDecorationOfferLocalization() { return OfCurrentEvent(" Event Offer Decoration"); }
  static std::string CurrentHugeOfferLocalization() { return OfCurrentEvent(" Event Offer Vorhelm"); }
  static std::string CurrentBigOfferLocalization() { return OfCurrentEvent(" Event Offer Big"); }
  static std::string CurrentSmallOfferLocalization() { return OfCurrentEvent(" Event Offer Small"); }
  static std::string EventCash() { return OfCurrentEvent(" Event Cash"); }
  static std::string EventContinent() { return OfCurrentEvent(" Event Continent"); }

  static std::string EventBadgesNames(const std::string& resource) { return Term{resource + " Event Badge"}(); }
  static std::string EventMineNames(const std::string& resource) { return Term{resource + " Event Mine"}(); }

  LW_TERM(EventBadgeNameWithType, "Event Badge Name With Type")
  LW_TERM(EventBadgeName, "Event Badge Name")
  LW_TERM(EventBadgeText, "Event Badge Text")
  LW_TERM(EventBadgeTextTimed, "EventMineCompletedTime")

 private:
  static std::string OfCurrentEvent(const char* suffix);
};

#undef LW_TERM

// The texts of event seasons, whose keys hold the season's id.
class EventSeasonLocalization {
 public:
  static std::string SeasonName(int seasonId) { return LocaForPattern("EventSeason{0}Name", seasonId); }
  static std::string OfferName(int seasonId) { return LocaForPattern("EventSeason{0}OfferName", seasonId); }
  static std::string PremiumInfoPopUp(int seasonId) {
    return LocaForPattern("EventSeason{0}InfoPopUpPremium", seasonId);
  }
  static std::string Duration(DateTime start, DateTime end);

 private:
  static std::string LocaForPattern(std::string_view pattern, int seasonId);
};

}  // namespace lw
