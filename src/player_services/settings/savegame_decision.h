#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/features/account/account_events.h"
#include "domain/cash_type.h"
#include "engine/core/enum.h"
#include "engine/json/fields.h"
#include "engine/tween/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/contexts/view_context.h"
#include "savegame/model/savegame_progress.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ICustomLifecycle;
class IBuildInfoProvider;
class ISeasonPassPicture;
class IMineIdentifierData;
class IRuntimePlatformService;
class IPlayerCommunityInfoService;
class LogoutWarningInstaller;
class SavegameDecisionInfoViewInstaller;
struct ContinentConfig;

// Which of the two savegames holds more progress: the total of each, and for equal totals the longer play time.
LW_ENUM(SavegameDifference, Same = 0, BetterLocal = 1, BetterRemote = 2);
SavegameDifference CompareProgress(const ISavegameProgressCalculator& local, const ISavegameProgressCalculator& remote);

// A savegame's net worth in one currency. A list too short for it, as from an older or a damaged savegame, has none.
double NetWorthAt(const std::vector<double>& netWorths, CashType cash);

// One row of a column: a value, its icon, and a tap for the tooltip.
class SavegameDecisionSummaryItemView final : public View {
 public:
  Button& TooltipButton = Child<Button>("");
  Image& Icon = Child<Image>("Icon");
  Label& Value = Child<Label>("Value");

  void SetText(std::string text) { Value.SetText(std::move(text)); }
  void SetColor(Color color) { Value.SetColor(color); }
  void SetVisible(bool visible) { SetActive(visible); }
};

// One of the two columns.
class SavegameDecisionSummaryView final : public View {
 public:
  Label& LastSaveTimeText = Child<Label>("LastSaveTimeText");
  Node& NetWorthItemList = Child("NetWorthItemList");
  SavegameDecisionSummaryItemView& BadgesItem = Attach<SavegameDecisionSummaryItemView>("BadgesItem");
  SavegameDecisionSummaryItemView& MainlandStarsItem = Attach<SavegameDecisionSummaryItemView>("MainlandStarsItem");
  SavegameDecisionSummaryItemView& SuperManagersItem = Attach<SavegameDecisionSummaryItemView>("SuperManagersItem");
  SavegameDecisionSummaryItemView& IapsItem = Attach<SavegameDecisionSummaryItemView>("IapsItem");
  SavegameDecisionSummaryItemView& MedalsItem = Attach<SavegameDecisionSummaryItemView>("MedalsItem");
  VtlButton& ChooseButton = Child<VtlButton>("ChooseButton");
  Button& HeaderTooltipButton = Child<Button>("HeaderTooltipButton");
  Image& HeaderBackground = Child<Image>("HeaderBackground");
  Image& BodyBackground = Child<Image>("BodyBackground");
  Image& SeasonPassImage = Child<Image>("SeasonPassImage");

  // Adds a net worth row for a currency, below those already there.
  SavegameDecisionSummaryItemView& AddNetWorthItem(CashType cash, Sprite icon);
};

// content/views/settings/savegame_decision.xml. Its data attributes hold the sprites of the choose buttons, the
// colours of the columns' backgrounds, and those of a value that is equal to, more or less than the other column's.
class SavegameDecisionView final : public PanelView {
 public:
  SavegameDecisionSummaryView& LocalSummaryView = Attach<SavegameDecisionSummaryView>("LocalSummary");
  SavegameDecisionSummaryView& RemoteSummaryView = Attach<SavegameDecisionSummaryView>("RemoteSummary");
  // Shown only when the device's savegame holds purchases that the cloud's lacks.
  Label& LocalPurchasesWarning = Child<Label>("LocalPurchasesWarning");
  // The savegame's id and the build, for a development build alone.
  Label& PlayerInfoText = Child<Label>("PlayerInfoText");
  Label& ConnectionStateText = Child<Label>("ConnectionStateText");

  std::string GreenButtonSprite() const { return Data().Text("green-button"); }
  std::string BlueButtonSprite() const { return Data().Text("blue-button"); }
  Color RecommendedColor() const { return Data().Colour("recommended-color"); }
  Color NeutralColor() const { return Data().Colour("neutral-color"); }
  Color DiscouragedColor() const { return Data().Colour("discouraged-color"); }
  Color EqualValueColor() const { return Data().Colour("equal-color"); }
  Color MoreValueColor() const { return Data().Colour("more-color"); }
  Color LessValueColor() const { return Data().Colour("less-color"); }
};

// Lays out the two savegames side by side, each with the time of its last save, recommends the richer one and settles
// the choice, which it asks to confirm before the cloud's copy is dropped. When the device holds purchases that the
// cloud's savegame lacks, it says so, since keeping the cloud's would drop them. Neither the back key nor another panel
// closes it; a panel torn down without a choice rejects it.
class SavegameDecisionController final : public Implements<PanelController<SavegameDecisionView>, IInitializable> {
 public:
  LW_INJECT(SavegameDecisionController(SavegameDecisionView& view, const OpenSavegameDecisionCommand& command,
                                       const IMineIdentifierData& mines, const ContinentConfig& continents,
                                       const IPlayerCommunityInfoService& community, const IBuildInfoProvider& build,
                                       IViewContextFactory<LogoutWarningInstaller>& warnings,
                                       IViewContextFactory<SavegameDecisionInfoViewInstaller>& tooltips,
                                       ISeasonPassPicture* seasons, IDisposer& disposer));
  void Initialize() override;

 private:
  struct Column {
    SavegameDecisionSummaryView& View;
    const ISavegameProgressCalculator& Own;
    const ISavegameProgressCalculator& Other;
    bool IsCloud;
    std::string IdText;
  };

  void OnBackButtonPressed() override {}
  void OnShouldCloseWhenOtherPanelOpens() override {}

  void SetUpColumn(const Column& column);
  void SetUpNetWorths(const Column& column);
  void SetUpCount(SavegameDecisionSummaryItemView& item, int own, int other, const char* term);
  // Each tap of the button shows the text, pointing at the middle of `target`.
  void AddTooltip(Button& button, const Node& target, std::string text);
  void Colour(SavegameDifference difference);
  Color ValueColor(double own, double other) const;
  void KeepLocal();
  void Decide(ResultAction action);

  SavegameDecisionView& view_;
  OpenSavegameDecisionCommand command_;
  const ContinentConfig& continents_;
  const IPlayerCommunityInfoService& community_;
  const IBuildInfoProvider& build_;
  IViewContextFactory<LogoutWarningInstaller>& warnings_;
  IViewContextFactory<SavegameDecisionInfoViewInstaller>& tooltips_;
  ISeasonPassPicture* seasons_;
  IDisposer& disposer_;
  std::unique_ptr<ISavegameProgressCalculator> local_;
  std::unique_ptr<ISavegameProgressCalculator> remote_;
};

// Asks to confirm that the cloud's progress is to be dropped. `Confirmed` is settled whenever the panel closes: true
// by the confirm button alone.
struct LogoutWarningRequest {
  PromiseFacade<bool> Confirmed;
};

class LogoutWarningView final : public PanelView {
 public:
  VtlButton& ConfirmButton = Child<VtlButton>("ConfirmButton");
  VtlButton& CancelButton = Child<VtlButton>("CancelButton");

  // The warning in the words of one platform's games service or the other's.
  void ShowGooglePlayText(bool show) { googlePlayText_.GetNode().SetActive(show); }
  void ShowGameCenterText(bool show) { gameCenterText_.GetNode().SetActive(show); }

 private:
  Label& googlePlayText_ = Child<Label>("GooglePlayText");
  Label& gameCenterText_ = Child<Label>("GameCenterText");
};

class LogoutWarningController final : public Implements<PanelController<LogoutWarningView>, IInitializable> {
 public:
  LW_INJECT(LogoutWarningController(LogoutWarningView& view, const LogoutWarningRequest& request,
                                    const IRuntimePlatformService& platform, IDisposer& disposer));

  void Initialize() override;

 private:
  void OnBackButtonPressed() override { ClosePanel(); }
  void OnPanelClosed() override;

  LogoutWarningView& view_;
  LogoutWarningRequest request_;
  const IRuntimePlatformService& platform_;
  IDisposer& disposer_;
};

class LogoutWarningInstaller final : public UiViewInstaller<LogoutWarningView> {
 public:
  using Arguments = TypeList<LogoutWarningRequest>;

 private:
  void Install(Container& context) override { context.BindSingle<LogoutWarningController>(); }
};

// How the panel's tooltips come and go: content/config/savegame_decision_info.json.
class ISavegameDecisionInfoConfig {
 public:
  virtual ~ISavegameDecisionInfoConfig() = default;

  // A tooltip closes by itself after this many seconds.
  virtual double TooltipTimeOut() const = 0;
  // The seconds that it takes to grow, and again to shrink.
  virtual double TooltipAnimationTime() const = 0;
  virtual Ease TooltipSpawnAnimationEase() const = 0;
  virtual Ease TooltipDespawnAnimationEase() const = 0;
};

struct SavegameDecisionInfoConfig final : Implements<ISavegameDecisionInfoConfig> {
  double TimeOut = 5;
  double AnimationTime = 0.5;
  Ease SpawnAnimationEase = Ease::OutBack;
  Ease DespawnAnimationEase = Ease::InQuad;
  LW_FIELDS(TimeOut, AnimationTime, SpawnAnimationEase, DespawnAnimationEase)

  double TooltipTimeOut() const override { return TimeOut; }
  double TooltipAnimationTime() const override { return AnimationTime; }
  Ease TooltipSpawnAnimationEase() const override { return SpawnAnimationEase; }
  Ease TooltipDespawnAnimationEase() const override { return DespawnAnimationEase; }
};

// What a tooltip of the panel says, and the point of the screen that it points at.
struct SavegameDecisionInfo {
  std::string Text;
  Vec2 Position;
};

// content/views/settings/savegame_decision_info.xml: a bubble whose tail ends in AnimationTransform's origin.
class SavegameDecisionInfoView final : public BasePanelView {
 public:
  Label& InfoText = Child<Label>("InfoText");
  Node& AnimationTransform = Child("Tip");
  Node& Bubble = Child("Bubble");
};

// Grows the tooltip at its point on the frame after it opens, and shrinks and closes it at the next press of the
// pointer, on the back key or when its time is up. A shrink that the panel's end cuts short still closes the panel.
class SavegameDecisionInfoController final
    : public Implements<PanelController<SavegameDecisionInfoView>, IInitializable> {
 public:
  LW_INJECT(SavegameDecisionInfoController(SavegameDecisionInfoView& view, const SavegameDecisionInfo& info,
                                           const ISavegameDecisionInfoConfig& config, ICustomLifecycle& whileOpen,
                                           IDisposer& disposer));
  void Initialize() override;

 private:
  void OnBackButtonPressed() override { Close(); }
  void Open();
  void Close();

  SavegameDecisionInfoView& view_;
  SavegameDecisionInfo info_;
  const ISavegameDecisionInfoConfig& config_;
  ICustomLifecycle& whileOpen_;
  IDisposer& disposer_;
  bool closing_ = false;
};

class SavegameDecisionInfoViewInstaller final : public UiViewInstaller<SavegameDecisionInfoView> {
 public:
  using Arguments = TypeList<SavegameDecisionInfo>;

 private:
  void Install(Container& context) override { context.BindSingle<SavegameDecisionInfoController>(); }
};

class SavegameDecisionInstaller final : public UiViewInstaller<SavegameDecisionView> {
 public:
  using Arguments = TypeList<OpenSavegameDecisionCommand>;

 private:
  void Install(Container& context) override { context.BindSingle<SavegameDecisionController>(); }
};

}  // namespace lw
