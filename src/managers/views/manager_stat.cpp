#include "managers/views/manager_stat.h"

#include "domain/mine_identifier.h"
#include "localization/script_localization.h"
#include "managers/model/manager_pool.h"
#include "mine/economy/mine_resources.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

std::string DescribeTimes(const AbstractManagerEffect& effect) {
  const auto format = [](double seconds) { return NumberFormatter::ConvertTimeToString(seconds); };
  if (effect.EffectState().Value() == EffectStateType::Ready)
    return ScriptLocalization::Get("ManagerEffectTimes", format(effect.ActiveEffectTime()),
                                   format(effect.EffectCooldownTime()));
  return ScriptLocalization::Get(effect.IsActive() ? "ManagerEffectActiveFor" : "ManagerEffectReadyIn",
                                 format(static_cast<double>(effect.SecondsLeft().Value())));
}

}  // namespace

Sprite MineMarkerIcon(const IMineIdentifierData& mines, const IEventMineLook* event, int mineId) {
  if (!mines.IsEventMine(mineId)) return MineResourceEntity::Load(mines.GetMineResource(mineId)).Icon;
  const MineResourceEntity* ore = event ? event->EventOre() : nullptr;
  return ore && ore->Icon ? ore->Icon : DefaultEventMineIcon();
}

Sprite DefaultEventMineIcon() {
  return Sprite::Named("icons/cash_event");
}

void ManagerCardView::Show(IDisposer& owner, const IManagerModel& manager, const ManagerIconConfig& icons,
                           const NormalManagerRankConfig& ranks) {
  const NormalManagerRankConfig::Look& look = ranks.Of(manager);
  Portrait.SetStats(Sprite::Named(icons.GetPortrait(manager)), Sprite::Named(look.Frame), std::nullopt);
  name_.SetText(manager.Name());
  rank_.SetText(manager.RankText(look.TextColor));

  const AbstractManagerEffect& effect = manager.Effect();
  effectIcon_.SetSprite(icons.GetEffectIcon(manager));
  ShowEffect(manager);
  MergeAsUnit(effect.EffectState(), effect.SecondsLeft()).Subscribe(owner, [this, &effect] {
    times_.SetText(DescribeTimes(effect));
  });
}

void ManagerCardView::ShowEffect(const IManagerModel& manager) {
  effect_.SetText(manager.Effect().DescriptionShort());
}

void ManagerCardView::SetRankText(std::string text) {
  rank_.SetText(std::move(text));
}

ManagerStatController::ManagerStatController(IDisposer& owner, ManagerStatView& view, IManagerModel& manager,
                                             int targetId, const ManagerStatServices& services)
    : view_(view),
      manager_(manager),
      extras_(services.Extras && services.Extras->Knows(manager) ? services.Extras : nullptr),
      targetId_(targetId),
      services_(services) {
  view.Card.Show(owner, manager, services.Icons, services.Ranks);
  view.UpgradePanelButton.GetNode().SetActive(extras_ != nullptr);
  if (extras_) extras_->Show(owner, view, manager);
  MergeAsUnit(manager.IsAssigned(), services.Tutorial.ManagerSellingUnlocked()).Subscribe(owner, [this] {
    UpdateView();
  });

  Merge(view.AssignButton.OnClick(), view.UnassignButton.OnClick()).Subscribe(owner, [this] { UpdateAssignState(); });
  BindTo(owner, manager.ActivateCommand(), view.ActivateButton);
  view.SellButton.OnClick().Subscribe(owner, [&manager] {
    GlobalBus().Publish(ManagerOpenSellPanelEvent{dynamic_cast<BasicManagerModel*>(&manager)});
  });
}

bool ManagerStatController::WorksHere() const {
  return manager_.Target() && manager_.Target()->Id() == targetId_;
}

void ManagerStatController::UpdateView() {
  const bool worksHere = WorksHere();
  const bool canBeSold = !manager_.IsSuperManager() && services_.Tutorial.IsManagerSellingUnlocked();
  view_.ActivateButton.GetNode().SetActive(worksHere);
  view_.UnassignButton.GetNode().SetActive(worksHere);
  view_.AssignButton.GetNode().SetActive(!worksHere);
  view_.SellButton.GetNode().SetActive(canBeSold && !manager_.IsAssignedInAnyMine());

  if (extras_) {
    extras_->ShowWhereElsewhere(view_, manager_, targetId_);
  } else if (const std::optional<int> tier = manager_.Tier(); tier && !worksHere) {
    view_.Card.Portrait.ShowAssignedToAnotherTarget(ScriptLocalization::Get("ManagerShaftNumber", *tier));
  } else {
    view_.Card.Portrait.HideAssignedToAnotherTarget();
  }
}

void ManagerStatController::UpdateAssignState() {
  const auto assignHere = [&pool = services_.Pool, &manager = manager_, target = targetId_] {
    SoundService::PlaySfxButtonAssignManager();
    pool.Assign(manager, target);
  };
  if (WorksHere()) {
    SoundService::PlaySfxButtonAssignManager();
    manager_.Unassign();
  } else if (extras_ && manager_.IsAssignedInAnyMine()) {
    extras_->AskToMoveHere(manager_, assignHere);
  } else {
    assignHere();
  }
}

}  // namespace lw
