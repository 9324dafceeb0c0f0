/*
 * Fills the tips panel from the configuration when its view is made, placing each tip under the
 * header of its category.
 */
#include "player_services/settings/tips_panel.h"

#include "engine/core/errors.h"
#include "engine/ui/image.h"

namespace lw {

void TipsEntryView::Show(const TipsConfigItem& tip, bool withBackground) {
  Child<Image>("Icon").SetSprite(tip.Icon);
  Child<Label>("TipText").SetTerm(tip.LocaKey);
  Child("UiListBackground").SetActive(withBackground);
}

TipsEntryView& TipsPanelView::AddEntry(TipsCategory category) {
  // Checked before the name is used to find a header node, so a bad configuration value fails with
  // a clear error.
  if (!IsDefined(category)) throw ArgumentOutOfRangeError("There is no tips category " + EnumName(category) + ".");
  Node& header = Child(EnumName(category));
  header.SetActive(true);
  auto& entry = Instantiate<TipsEntryView>("settings/tip", *header.Parent());
  // Each new entry goes in right after the header and pushes earlier ones down: tips A, B, C of
  // one category stand as C, B, A.
  entry.GetNode().SetSiblingIndex(header.SiblingIndex() + 1);
  return entry;
}

TipsPanelController::TipsPanelController(ViewMaker<TipsPanelView> createView, const TipsConfig& config)
    : LegacyLazyPanelController(std::move(createView)), config_(config) {
  Subscribe<OpenTipsPanelEvent>([this] { OpenPanel(); });
}

void TipsPanelController::InitializeView() {
  for (int index = 0; const TipsConfigItem& tip : config_.Tips) {
    // The index counts through all categories, so the second, fourth and sixth configured tips get
    // the background.
    Panel().AddEntry(tip.Category).Show(tip, index++ % 2 == 1);
  }
}

}  // namespace lw
