#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "features/social/avatars/avatars_interfaces.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class CosmeticUnlockStateFactory;
class IConnectionProvider;
class IConsumableItem;
class IEventBus;
class ICosmeticUnlockState;
class IGenericFeedbackFactory;
class IPurchaseConfirmPopupService;
class PlayerDataService;

// The avatar in use (active), and the one highlighted in the selection (selected). A choice reaches the server when
// it is confirmed, as the selection closes; until then the server's location stands.
class IPlayerAvatarSelectionModel {
 public:
  virtual ~IPlayerAvatarSelectionModel() = default;

  virtual void SetInitialsAsAvatar() = 0;
  virtual void SetClientAvatar(const std::string& name, const std::string& guid) = 0;
  // The social network's picture is not brought in: choosing it changes nothing.
  virtual void SetFacebookAsAvatar() = 0;
  // Takes over what follows one avatar while it is highlighted; the one before ends.
  virtual void SetSelectionDisposable(Disposable disposable) = 0;
  // Active and selected become the avatar of a location.
  virtual void GetCurrentAvatar(const std::optional<std::string>& url) = 0;
  // Asks the player first; a purchase is announced with the reward popup.
  virtual void ConfirmPurchase(IConsumableItem& item) = 0;

  virtual ReadOnlyProperty<std::string> Active() const = 0;
  virtual ReadOnlyProperty<std::string> Selected() const = 0;
  virtual void Select(const std::string& name) = 0;
  // Back to the active one; the location of the last choice goes to the server.
  virtual void ConfirmChoice() = 0;
};

class PlayerAvatarSelectionModel final : public Implements<IPlayerAvatarSelectionModel> {
 public:
  LW_INJECT(PlayerAvatarSelectionModel(PlayerDataService& player, const ISocialHubConfig& config,
                                       IPurchaseConfirmPopupService& confirmations, IGenericFeedbackFactory& feedback,
                                       IDisposer& disposer));

  void SetInitialsAsAvatar() override;
  void SetClientAvatar(const std::string& name, const std::string& guid) override;
  void SetFacebookAsAvatar() override {}
  void SetSelectionDisposable(Disposable disposable) override { selection_.Add(std::move(disposable)); }
  void GetCurrentAvatar(const std::optional<std::string>& url) override;
  void ConfirmPurchase(IConsumableItem& item) override;

  ReadOnlyProperty<std::string> Active() const override { return active_; }
  ReadOnlyProperty<std::string> Selected() const override { return selected_; }
  void Select(const std::string& name) override { selected_.Set(name); }
  void ConfirmChoice() override;

  // The avatar of a location: the initials for "", the catalogue's entry for its id, and the social network's for
  // anything else.
  std::string NameOfLocation(const std::optional<std::string>& url) const;

 private:
  void SetAvatar(const std::string& name, const std::string& location);
  std::string FirstOfType(AvatarType type) const;

  PlayerDataService& player_;
  const ISocialHubConfig& config_;
  IPurchaseConfirmPopupService& confirmations_;
  IGenericFeedbackFactory& feedback_;
  IDisposer& disposer_;
  ReactiveProperty<std::string> active_;
  ReactiveProperty<std::string> selected_;
  std::optional<std::string> selectedUrl_;
  SerialDisposable selection_;
};

// One avatar of the catalogue as the selection shows it.
class IAvatarModel {
 public:
  virtual ~IAvatarModel() = default;

  virtual const AvatarData& Data() const = 0;
  virtual ReadOnlyProperty<bool> IsUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> IsNew() const = 0;
  const std::string& Name() const { return Data().Name; }
  const std::string& UnlockCriteriaTerm() const { return Data().UnlockRequirementsTerm; }
  // The tap on its tile.
  virtual void OnSelected() = 0;
  // Its picture: a sprite, or nothing for the initials.
  virtual ReadOnlyProperty<AvatarPicture> Picture() const = 0;
  virtual ReadOnlyProperty<bool> IsLoading() const = 0;
};

// An avatar owned through an item, which may be for sale.
class IConsumableCosmeticModel {
 public:
  virtual ~IConsumableCosmeticModel() = default;
  virtual int ConsumableId() const = 0;
  virtual bool UnlockableWithSuperCash() const = 0;
};

// What the four kinds of avatar share: the entry, its unlock state and the selection.
class AbstractAvatarModel : public IAvatarModel {
 public:
  const AvatarData& Data() const override { return data_; }
  ReadOnlyProperty<bool> IsUnlocked() const override;
  ReadOnlyProperty<bool> IsNew() const override;
  ReadOnlyProperty<AvatarPicture> Picture() const override { return picture_; }
  ReadOnlyProperty<bool> IsLoading() const override { return ReadOnlyProperty<bool>::Constant(false); }

 protected:
  AbstractAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data, ICosmeticUnlockState& unlock,
                      AvatarPicture picture)
      : selection_(selection), data_(data), unlock_(unlock), picture_(std::move(picture)) {}

  // Puts this avatar in use and drops its marker.
  void UseIt();

  IPlayerAvatarSelectionModel& selection_;
  const AvatarData& data_;
  ICosmeticUnlockState& unlock_;
  ReactiveProperty<AvatarPicture> picture_;
};

// The initials of the player's name.
class InitialsAvatarModel final : public AbstractAvatarModel {
 public:
  LW_INJECT(InitialsAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data,
                                ICosmeticUnlockState& unlock))
      : AbstractAvatarModel(selection, data, unlock, std::nullopt) {}

  void OnSelected() override { selection_.SetInitialsAsAvatar(); }
};

// The social network's picture. Chosen while the player is signed out, it says that the connection is missing.
class FacebookAvatarModel final : public AbstractAvatarModel {
 public:
  LW_INJECT(FacebookAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data,
                                ICosmeticUnlockState& unlock, const ISocialHubConfig& config,
                                const IConnectionProvider& connection, IEventBus& bus));

  void OnSelected() override;
  void SetTexture(const std::string& sprite) { picture_.Set(sprite); }
  void SetDefaultTexture() { picture_.Set(config_.DefaultFacebookAvatar()); }

 private:
  const ISocialHubConfig& config_;
  const IConnectionProvider& connection_;
  IEventBus& bus_;
};

// A picture of the game's own that every player has.
class ClientAvatarModel final : public AbstractAvatarModel {
 public:
  LW_INJECT(ClientAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data,
                              ICosmeticUnlockState& unlock))
      : AbstractAvatarModel(selection, data, unlock, data.Image) {}

  void OnSelected() override { UseIt(); }
};

// A picture owned through its item: for super cash, from a season, from the island or as a reward. A locked one is
// only highlighted; once it is owned while highlighted, as right after its purchase, it goes in use.
class ConsumableAvatarModel final : public AbstractAvatarModel, public IConsumableCosmeticModel {
 public:
  LW_INJECT(ConsumableAvatarModel(IPlayerAvatarSelectionModel& selection, const AvatarData& data,
                                  ICosmeticUnlockState& unlock, IDisposer& disposer));

  void OnSelected() override;
  int ConsumableId() const override { return data_.ConsumableId; }
  bool UnlockableWithSuperCash() const override { return data_.Type == AvatarType::SuperCashUnlockable; }
};

// Makes the unlock state of a catalogue entry: owned by everyone, or through its item.
class AvatarUnlockStateFactory {
 public:
  LW_INJECT(AvatarUnlockStateFactory(const ISocialHubConfig& config, CosmeticUnlockStateFactory& cosmetics))
      : config_(config), cosmetics_(cosmetics) {}

  // Throws ContentError for an id that no entry has, or an entry's item that is no item.
  std::unique_ptr<ICosmeticUnlockState> Create(const std::string& guid) const;

 private:
  const ISocialHubConfig& config_;
  CosmeticUnlockStateFactory& cosmetics_;
};

// A model for every entry of the catalogue, in its order.
class AvatarModelList {
 public:
  // Throws ContentError for an entry of a kind that has no model, an id that is no id, or a name taken twice.
  LW_INJECT(AvatarModelList(const ISocialHubConfig& config, AvatarUnlockStateFactory& unlockStates,
                            Factory<InitialsAvatarModel(const AvatarData&, ICosmeticUnlockState&)> initials,
                            Factory<FacebookAvatarModel(const AvatarData&, ICosmeticUnlockState&)> network,
                            Factory<ClientAvatarModel(const AvatarData&, ICosmeticUnlockState&)> pictures,
                            Factory<ConsumableAvatarModel(const AvatarData&, ICosmeticUnlockState&)> items));
  ~AvatarModelList();

  const std::vector<IAvatarModel*>& Models() const { return models_; }
  // Null for a name without a model.
  IAvatarModel* Find(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<ICosmeticUnlockState>> unlockStates_;
  std::vector<IAvatarModel*> models_;
};

}  // namespace lw
