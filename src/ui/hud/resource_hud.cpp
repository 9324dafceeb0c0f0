/*
 * Redraws the resource strip for whichever bar the model reports as active. A rebuild first ends
 * everything spawned for the previous bar, then spawns the entries the model lets through, and
 * last sets the second row, background and close button. Entries and their subscriptions share
 * shownBar_ as owner, so clearing it takes the old bar down in one step. A row of toasters follows
 * gem events instead, with its pending hide kept apart in toastOut_.
 */
#include "ui/hud/resource_hud.h"

#include "engine/reactive/timers.h"
#include "engine/ui/layout.h"
#include "ui/feedback/particle_events.h"

namespace lw {

// The progress bars' node is moved by the same height that the background gets, so the two have to
// change together or the bars would overlap the strip.
void ResourceHudView::SetBackground(bool twoLines) {
  const float height = Data().Float(twoLines ? "two-lines-height" : "one-line-height");
  Child("Background").SetHeight(height);
  EmptyProgressBarTransform.SetY(-height);
}

// The settings are read, changed and written back as a whole, so spacing and vertical alignment
// stay as the template has them.
void ResourceHudView::AlignBottomRow(bool right) {
  auto& row = *ResourceLine(HudRow::BottomRow).Get<LayoutGroup>();
  LayoutSettings settings = row.Settings();
  settings.Alignment.X = right ? 1.0f : 0.0f;
  row.SetSettings(settings);
}

// Switching the arrow off passes no layer and puts back closeButtonOrder_. That order is read
// while the view is constructed, before anything here can raise it.
void ResourceHudView::SetTutorialArrowActive(bool active) {
  constexpr int AboveThePanels = 5000;
  Node& button = CloseButton.GetNode();
  Child("CloseBar/TutorialArrow").SetActive(active);
  button.SetLayer(active ? std::optional(Layer::Popup) : std::nullopt);
  button.SetOrder(active ? AboveThePanels : closeButtonOrder_);
}

ResourceHudController::ResourceHudController(ResourceHudView& view, ResourceHudModel& model,
                                             const ResourceHudValues& values, const ResourceHudConfig& config,
                                             IViewPool<ResourceItemView>& itemViews, ResourceItemController& items,
                                             IViewPool<ResourceProgressView>& progressViews,
                                             ResourceProgressController& progressBars)
    : view_(view),
      model_(model),
      values_(values),
      config_(config),
      itemViews_(itemViews),
      items_(items),
      progressViews_(progressViews),
      progressBars_(progressBars) {
  model.ActiveResourceBar().Subscribe(Disposer(), [this] { Rebuild(); });
  // The bar is read at the click, not when subscribing, so the command names the one on screen at
  // that moment.
  view.CloseButton.OnClick().Subscribe(
      Disposer(), [this] { Publish(ResourceHudRequestCloseCommand{model_.ActiveResourceBar().Value()}); });
  // Such a command holds only until the next rebuild, which sets the button from the bar's config
  // again.
  Subscribe<ResourceHudCloseButtonVisibilityCommand>(
      [this](const ResourceHudCloseButtonVisibilityCommand& command) { view_.SetCloseButtonVisible(command.Visible); });
  model.ShowCloseTutorialArrow().Subscribe(Disposer(), [this](bool shown) { view_.SetTutorialArrowActive(shown); });
}

void ResourceHudController::Rebuild() {
  // This comes before the check for a bar, so that the old entries also go when there is no new
  // one.
  DespawnResources();
  const std::optional<ResourceBarType> barType = model_.ActiveResourceBar().Value();
  view_.SetActive(barType.has_value());
  if (!barType) return;

  const ResourceHudBarConfig& bar = config_.GetConfig(*barType);
  std::optional<HudRow> toasters;
  // The second row counts only while a counter there is to be seen.
  bool bottomLineActive = false;
  for (const ResourceConfig& resource : bar.ResourceConfigs) {
    if (!model_.ShouldShowResource(resource)) continue;
    if (resource.IsProgressBar) {
      SpawnProgressBar(resource);
      continue;
    }
    SpawnItem(bar, resource);
    // One row at most is handed to ToastRow: that of the last toaster spawned.
    if (resource.Toaster) toasters = resource.Row;
    if (resource.Row == HudRow::BottomRow) {
      // The look's own kind is asked for, so ActiveCash is judged as the cash of the current mine.
      // A kind that nothing decides on has no property and counts as visible.
      const auto visible = values_.Visibility(model_.RetrieveCashConfig(resource.Resource).Currencies);
      bottomLineActive = bottomLineActive || !visible || visible->Value();
    }
  }
  view_.ResourceLine(HudRow::BottomRow).SetActive(bottomLineActive);
  view_.AlignBottomRow(bar.BottomRowAlignedRight);
  view_.SetBackground(bottomLineActive);
  // ToastRow begins by hiding its row, so it has to follow the calls above, which would bring the
  // row out again.
  if (toasters) ToastRow(*toasters);
  view_.SetCloseButtonVisible(bar.CloseButtonVisible);
}

// Every entry, its subscriptions and its place as a particle target end with the bar that it was spawned for.
void ResourceHudController::DespawnResources() {
  // Clearing, unlike disposing, leaves the container usable for the next bar.
  shownBar_.Clear();
  // A hide still waiting here would otherwise fire after the change and switch off a row of the
  // new bar.
  toastOut_.Clear();
}

void ResourceHudController::SpawnItem(const ResourceHudBarConfig& bar, const ResourceConfig& resource) {
  ResourceItemView& item = itemViews_.Spawn(shownBar_, view_.ResourceLine(resource.Row));
  item.GetNode().SetWidth(bar.CellWidth);
  items_.OnSpawn(shownBar_, item, resource);
}

void ResourceHudController::SpawnProgressBar(const ResourceConfig& resource) {
  progressBars_.OnSpawn(shownBar_, progressViews_.Spawn(shownBar_, view_.EmptyProgressBarTransform), resource);
}

void ResourceHudController::ToastRow(HudRow row) {
  // The row is captured by value because the subscriptions below keep copies of this lambda after
  // the method has returned. For the bottom row, out means a background of two lines and in means
  // one.
  const auto show = [this, row](bool shown) {
    view_.ResourceLine(row).SetActive(shown);
    view_.SetBackground(shown && row == HudRow::BottomRow);
  };
  show(false);
  constexpr double SecondsAfterLastParticle = 0.5;
  OnEvent<RevealGemCountersCommand>().Subscribe(shownBar_, [this, show] {
    // Cancels the hide of an earlier reveal, so each command gives the row its full half second.
    toastOut_.Clear();
    show(true);
    After(toastOut_, SecondsAfterLastParticle, [show] { show(false); });
  });
  OnEvent<PlayBufferedParticleAttractorAnimation>()
      .Where([](const PlayBufferedParticleAttractorAnimation& flight) {
        return flight.Flight.ParticleType == ParticleType::Gems;
      })
      .Subscribe(shownBar_, [this, show](const PlayBufferedParticleAttractorAnimation& flight) {
        // A hide left from earlier gems must not fire while these are in the air.
        toastOut_.Clear();
        show(true);
        // Landing and cancelling both count as the end of a flight. Without the second, a
        // cancelled flight would leave the row out.
        MergeAsUnit(flight.Flight.OnAllParticlesHit, flight.Flight.OnParticlesCancelled)
            .First()
            .Subscribe(shownBar_,
                       [this, show] { After(toastOut_, SecondsAfterLastParticle, [show] { show(false); }); });
      });
}

}  // namespace lw
