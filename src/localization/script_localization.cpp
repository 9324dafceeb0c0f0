/*
 * Turns keys into the wording of the current language by way of LocalizationStore, after bringing
 * numbers, months and dates into the form that the texts expect. Event texts build their keys from
 * a resource name kept once for the whole process, so SetCurrentEventMine has to run before they
 * are asked for.
 */
#include "localization/script_localization.h"

#include <array>

#include "engine/core/process_wide.h"
#include "localization/localization_store.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

struct CurrentEventMine {
  std::string ResourceName;
};

}  // namespace

std::string Term::operator()() const {
  // The text is looked up at each call, so a constexpr Term still follows a change of language.
  return LocalizationStore::Get().Text(Key);
}

std::string ScriptLocalization::CountedText(std::string_view term, std::int64_t count) {
  return LocalizationStore::Get().CountedText(term, count);
}

std::string ScriptLocalization::IdleCashAdWatchedPanelBody(double factor) {
  return Get("IdleCashAdWatchedPanelBody", NumberFormatter::MinifyFormat(factor));
}

std::string ScriptLocalization::IdleCashAdFailedPanelBody(double factor) {
  return Get("IdleCashAdFailedPanelBody", NumberFormatter::MinifyFormat(factor));
}

std::string ScriptLocalization::IdleCashPanelWatchAdFor(double factor) {
  // The number is coloured before it is filled in, so the rest of the sentence keeps its colour.
  return Get("IdleCashPanelWatchAdFor",
             RichTextStringHelper::Colorize(NumberFormatter::MinifyFormat(factor), VTLColor::Green));
}

std::string ScriptLocalization::TripleIdleCashConfirmInfo() {
  return Get("IdleCashPanelSuperCashMultiplyConfirm", NumberFormatter::MinifySuperCash(200), 3);
}

std::string ScriptLocalization::GetLocalizedMonth(int month) {
  constexpr std::array MonthLocalizationKeys{"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
  // Months count from 1: 1 reads index 0, January. With 0 or 13, at() throws instead of reading
  // past the array.
  return Get(MonthLocalizationKeys.at(month - 1));
}

std::string ScriptLocalization::GetLocalizedDate(DateTime date) {
  // Day, month and year fill {0}, {1} and {2}, so each language's text can order them its own way.
  return Get("LocalizedDate", date.Day(), GetLocalizedMonth(date.Month()), date.Year());
}

void EventScriptLocalization::SetCurrentEventMine(std::string currentEventMine) {
  // An empty name stands for no current event, which CurrentEventName checks.
  ProcessWide<CurrentEventMine>().ResourceName = std::move(currentEventMine);
}

std::string EventScriptLocalization::CurrentEventName() {
  return ProcessWide<CurrentEventMine>().ResourceName.empty() ? std::string() : OfCurrentEvent(" Event Badge");
}

std::string EventScriptLocalization::OfCurrentEvent(const char* suffix) {
  // The suffixes bring their own leading space: "Candy" and " Event Cash" give the key "Candy
  // Event Cash".
  return ScriptLocalization::Get(ProcessWide<CurrentEventMine>().ResourceName + suffix);
}

std::string EventSeasonLocalization::Duration(DateTime start, DateTime end) {
  return ScriptLocalization::GetLocalizedDate(start) + " - " + ScriptLocalization::GetLocalizedDate(end);
}

std::string EventSeasonLocalization::LocaForPattern(std::string_view pattern, int seasonId) {
  // The id goes into the key, not the text: "EventSeason{0}Name" with 4 looks up
  // "EventSeason4Name".
  return ScriptLocalization::Get(Format(pattern, seasonId));
}

}  // namespace lw
