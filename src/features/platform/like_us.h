#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IDisposer;
struct Notifiers;

// content/config/like_us.json: the game's two social pages. A page without an address has no button in the settings.
struct LikeUsConfig {
  std::string FacebookPageUrl;
  std::string InstagramPageUrl;
  LW_FIELDS(FacebookPageUrl, InstagramPageUrl)
};

// Whether the player followed the invitation to each page, and whether the invitation was put away for good. Each
// only turns from false to true. Savegame level.
class ILikeUsPersistence {
 public:
  virtual ~ILikeUsPersistence() = default;
  virtual ReactiveProperty<bool> LikedFacebook() const = 0;
  virtual ReactiveProperty<bool> LikedInstagram() const = 0;
  virtual ReactiveProperty<bool> ClosedWindow() const = 0;
};

// The Facebook mark lies in the notifiers' LikeUs record; the Instagram mark and the closed invitation share the
// other record, whose "pressed" field has always meant the latter.
class LikeUsPersistence final : public Implements<ILikeUsPersistence> {
 public:
  LW_INJECT(LikeUsPersistence(Notifiers& notifiers, IDisposer& disposer));

  ReactiveProperty<bool> LikedFacebook() const override { return likedFacebook_; }
  ReactiveProperty<bool> LikedInstagram() const override { return likedInstagram_; }
  ReactiveProperty<bool> ClosedWindow() const override { return closedWindow_; }

 private:
  ReactiveProperty<bool> likedFacebook_;
  ReactiveProperty<bool> likedInstagram_;
  ReactiveProperty<bool> closedWindow_;
};

// The invitation to visit the game's pages. A like grants nothing: it marks the page as visited, which changes the
// buttons' labels and keeps the invitation away. Game level.
class ILikeUsModel {
 public:
  virtual ~ILikeUsModel() = default;

  virtual ReactiveProperty<bool> LikedFacebook() const = 0;
  virtual ReactiveProperty<bool> LikedInstagram() const = 0;
  // True once a shaft of the trigger tier or deeper has been built in this scene, while the invitation is neither put
  // away nor answered for both pages.
  virtual ReadOnlyProperty<bool> ShouldShowHudButton() const = 0;

  // The first like of a page announces LikedUsEvent, then marks it; later ones do nothing.
  virtual void FacebookLikeGranted() = 0;
  virtual void InstagramLikeGranted() = 0;
  virtual void CloseWindow() = 0;
  // Announce the page's own event and LikingUsEvent, then open it where the build has its address.
  virtual void OpenFacebookPage() = 0;
  virtual void OpenInstagramPage() = 0;
};

class LikeUsModel final : public Implements<AbstractModel, ILikeUsModel> {
 public:
  static constexpr int LikeUsPanelTriggerTier = 8;

  LW_INJECT(LikeUsModel(ILikeUsPersistence& persistence, const LikeUsConfig& config));

  ReactiveProperty<bool> LikedFacebook() const override { return persistence_.LikedFacebook(); }
  ReactiveProperty<bool> LikedInstagram() const override { return persistence_.LikedInstagram(); }
  ReadOnlyProperty<bool> ShouldShowHudButton() const override { return shouldShowHudButton_; }

  void FacebookLikeGranted() override { GrantLike(persistence_.LikedFacebook()); }
  void InstagramLikeGranted() override { GrantLike(persistence_.LikedInstagram()); }
  void CloseWindow() override;
  void OpenFacebookPage() override;
  void OpenInstagramPage() override;

 private:
  void GrantLike(const ReactiveProperty<bool>& liked);
  void UpdateShouldShow();

  ILikeUsPersistence& persistence_;
  const LikeUsConfig& config_;
  // The tier of the latest shaft built since the scene was made.
  std::optional<int> latestBuiltTier_;
  ReactiveProperty<bool> shouldShowHudButton_{false};
};

}  // namespace lw
