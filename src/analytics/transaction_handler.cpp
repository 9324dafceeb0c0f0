/*
 * Gathers the spends and gains reported to it and publishes them on the analytics bus as economy
 * transactions. A batch waits in a map with one entry per source, and later batches of that source
 * are folded into the entry line by line. Updates, a timer, pause, quit and disposal send the
 * entries that are due. A single transaction bypasses the map.
 */
#include "analytics/transaction_handler.h"

#include <algorithm>

#include "framework/events/dispatcher.h"

namespace lw {
namespace {

using LineTest = bool (*)(const TransactionData&, const TransactionData&);

bool IsMilestone(TransactionSource source) {
  return source == TransactionSource::UpgradeMilestone;
}

// Neither the amount nor the order of the context counts.
bool IsSameThing(const TransactionData& a, const TransactionData& b) {
  if (a.Type != b.Type) return false;
  // If either context is missing, the lines match only when both are.
  return a.Context && b.Context ? std::ranges::is_permutation(*a.Context, *b.Context) : a.Context == b.Context;
}

// The rewards of one area add up, whatever the level and the prestige.
bool IsSameMilestoneArea(const TransactionData& a, const TransactionData& b) {
  if (IsSameThing(a, b)) return true;
  if (!a.Context || !b.Context) return false;
  const auto agree = [&](AnalyticsContextKeys key) {
    const std::string* first = a.Context->Find(EnumName(key));
    const std::string* second = b.Context->Find(EnumName(key));
    // A key that both lack also counts as a disagreement.
    return first && second && *first == *second;
  };
  if (!agree(AnalyticsContextKeys::Milestone) || !agree(AnalyticsContextKeys::MineId)) return false;
  // Shafts 3 and 4 of one mine stay two lines.
  return a.Context->At(EnumName(AnalyticsContextKeys::Milestone)) != EnumName(UpgradeMilestoneType::Mineshaft) ||
         agree(AnalyticsContextKeys::MineshaftNumber);
}

void MergeLines(TransactionLines& pending, const TransactionLines& lines, LineTest belongTogether) {
  for (const TransactionData& line : lines) {
    const auto match = std::ranges::find_if(pending, [&](const auto& other) { return belongTogether(other, line); });
    if (match == pending.end()) {
      pending.push_back(line);
    } else {
      match->Amount += line.Amount;
      // The later context wins: 5 for level 10 and then 10 for level 25 of one shaft leave 15 with
      // the context of level 25.
      match->Context = line.Context;
    }
  }
}

}  // namespace

TransactionHandlerService::TransactionHandlerService(IAnalyticsBus& analytics, IDispatcher& dispatcher,
                                                     IDisposer& disposer)
    : analytics_(analytics) {
  dispatcher.EveryUpdate().Subscribe(
      disposer, [this] { PublishPending([](TransactionSource source) { return !IsMilestone(source); }); });
  Every(disposer, SecondsBetweenMilestoneUpgradeEvents, [this] { PublishPending(IsMilestone); });

  // An entry leaves the map when it is sent, so a quit after a pause does not send it twice.
  const auto publishAll = [this] { PublishPending([](TransactionSource) { return true; }); };
  MergeAsUnit(dispatcher.OnApplicationPauseEnter(), dispatcher.OnApplicationQuit()).Subscribe(disposer, publishAll);
  disposer.OnDisposal(publishAll);
}

void TransactionHandlerService::OnTransactionBatch(TransactionSource source, const TransactionLines& spent,
                                                   const TransactionLines& received,
                                                   const std::optional<AnalyticsContext>& sourceContext) {
  // The payload takes received before spent, the reverse of the parameters. Both have the same
  // type, so a mix-up would still compile.
  const auto [entry, isFirst] =
      pending_.try_emplace(source, EconomyTransactionPayload{received, spent, EnumName(source), sourceContext});
  if (isFirst) return;
  EconomyTransactionPayload& payload = entry->second;
  MergeLines(payload.Received, received, IsMilestone(source) ? IsSameMilestoneArea : IsSameThing);
  MergeLines(payload.Spent, spent, IsSameThing);
  // The first source context given is kept for the whole entry.
  if (!payload.SourceContext) payload.SourceContext = sourceContext;
}

void TransactionHandlerService::OnTransaction(TransactionSource source, const TransactionLines& spent,
                                              const TransactionLines& received,
                                              const std::optional<AnalyticsContext>& sourceContext) {
  // This can overtake a batch of the same source that is still pending.
  analytics_.Publish(EconomyTransactionPayload{received, spent, EnumName(source), sourceContext});
}

void TransactionHandlerService::PublishPending(bool (*isDue)(TransactionSource)) {
  for (auto entry = pending_.begin(); entry != pending_.end();) {
    // Step on first, since extracting takes the current entry out of the map.
    const auto current = entry++;
    if (isDue(current->first)) analytics_.Publish(pending_.extract(current).mapped());
  }
}

}  // namespace lw
