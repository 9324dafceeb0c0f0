#include "features/social/ui/social_views.h"

#include <array>

#include "engine/core/strings.h"
#include "engine/scene/node.h"
#include "localization/script_localization.h"
#include "ui/feedback/feedback_panel.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

constexpr std::array<SocialHubTabType, 4> K_tabs{SocialHubTabType::MyProfile, SocialHubTabType::EventBadges,
                                                 SocialHubTabType::PlayWithFriends, SocialHubTabType::LeaderBoard};

}  // namespace

AvatarFace::AvatarFace(Node& avatar)
    : disc_(*avatar.Find("Initials")->Get<Image>()),
      initials_(*avatar.Find("InitialsText")->Get<Label>()),
      picture_(*avatar.Find("Picture")->Get<Image>()),
      loading_(*avatar.Find("Loading")) {}

void AvatarFace::ShowInitials(const std::string& name) {
  disc_.SetColor(InitialsColor(name));
  initials_.SetText(InitialsOf(name));
  initials_.GetNode().SetActive(true);
  loading_.SetActive(false);
  picture_.GetNode().SetActive(false);
  disc_.GetNode().SetActive(true);
}

void AvatarFace::ShowPicture(const std::string& sprite) {
  picture_.SetSprite(sprite);
  picture_.GetNode().SetActive(true);
  loading_.SetActive(false);
  disc_.GetNode().SetActive(false);
}

void AvatarFace::Show(const std::optional<std::optional<std::string>>& picture, const std::string& name) {
  if (picture && *picture) return ShowPicture(**picture);
  ShowInitials(name);
  if (picture) return;
  initials_.GetNode().SetActive(false);
  loading_.SetActive(true);
}

void ShowNameColors(Node& plate, Color top, Color bottom) {
  plate.Get<Gradient>()->SetColors(top, bottom);
}

void SocialHubView::ShowTab(SocialHubTabType tab) {
  for (const SocialHubTabType each : K_tabs) Content(each).SetActive(each == tab);
  Tabs.Select(TabIndex(tab));
}

Node& SocialHubView::Content(SocialHubTabType tab) const {
  switch (tab) {
    case SocialHubTabType::MyProfile: return MyProfile;
    case SocialHubTabType::EventBadges: return EventBadges;
    case SocialHubTabType::PlayWithFriends: return PlayWithFriends;
    case SocialHubTabType::LeaderBoard: return LeaderBoard;
  }
  return PlayWithFriends;
}

int SocialHubView::TabIndex(SocialHubTabType tab) {
  for (std::size_t i = 0; i < K_tabs.size(); ++i) {
    if (K_tabs[i] == tab) return static_cast<int>(i);
  }
  return 2;
}

SocialHubTabType SocialHubView::TabAt(int index) {
  return index >= 0 && index < static_cast<int>(K_tabs.size()) ? K_tabs[static_cast<std::size_t>(index)]
                                                               : SocialHubTabType::PlayWithFriends;
}

void SocialHubView::SetFigure(std::string_view figure, std::string value) {
  Child<Label>(std::string(figure) + "/Value").SetText(std::move(value));
}

void SocialHubView::ShowCount(Node& bubble, int count) {
  bubble.SetActive(count > 0);
  if (Node* text = bubble.Find("Count")) text->Get<Label>()->SetText(std::to_string(count));
}

void LeaderboardItemView::SetRank(int rank) {
  static constexpr std::array<const char*, 4> frames{"#a9abba", "#ffc72e", "#c6d0df", "#d08a4a"};
  PlayerRank.SetText(std::to_string(rank));
  RankFrame.SetColor(*Color::Parse(frames[rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank) : 0]));
}

void FriendProfileView::SetFriendName(const std::string& name) {
  if (Label* headline = Headline()) headline->SetText(name);
}

void FriendProfileView::SetFigure(std::string_view figure, std::string value) {
  Child<Label>(std::string(figure) + "/Value").SetText(std::move(value));
}

void FriendProfileView::SetLockedFigure(std::string_view figure, const std::optional<std::string>& value) {
  SetFigure(figure, value.value_or(""));
  Child(std::string(figure) + "/Locked").SetActive(!value);
}

void FriendProfileView::SetBadgeCount(std::string_view badge, int count) {
  Child<Label>("Badges/" + std::string(badge) + "/Count").SetText(std::to_string(count));
  Child(std::string("Badges/") + std::string(badge)).SetAlpha(count > 0 ? 1.0F : 0.4F);
}

void FriendProfileView::SetIdleCash(ContinentType continent, std::optional<double> perSecond) {
  Node& row = Child("IdleCash/" + EnumName(continent));
  row.SetActive(perSecond.has_value());
  if (!perSecond) return;
  row.Find("Value")->Get<Label>()->SetText(NumberFormatter::MinifyFormat(*perSecond) + "/" +
                                           ScriptLocalization::Get("sec"));
  row.SetAlpha(*perSecond > 0 ? 1.0F : 0.4F);
}

std::vector<std::type_index> FriendProfileView::ParentViewTypes() const {
  return {typeid(SocialHubView)};
}

// It opens over the hub's invitations and over a reward popup's share button.
std::vector<std::type_index> InviteFriendsPanelView::ParentViewTypes() const {
  return {typeid(SocialHubView), typeid(GenericFeedbackPanelView)};
}

std::vector<std::type_index> LeaderboardInfoPanelView::ParentViewTypes() const {
  return {typeid(SocialHubView)};
}

std::vector<std::type_index> FriendReferralRewardsPanelView::ParentViewTypes() const {
  return {typeid(SocialHubView)};
}

}  // namespace lw
