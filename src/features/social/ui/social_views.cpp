/*
 * Fills the social hub's widgets with values that callers have already worked out, and keeps no
 * game state of its own. Tabs are addressed through one ordered table, which ties a tab's type to
 * its index and to its node in the tab group. Selecting a tab comes back through a subscription
 * that repaints the tab plates. Profile figures pass an empty optional for a locked value, and one
 * shared helper turns that into a visible lock. Nodes are found by name, so these strings and the
 * enumerator names must match the scene.
 */
#include "features/social/ui/social_views.h"

#include <algorithm>
#include <array>

#include "engine/core/strings.h"
#include "engine/scene/node.h"
#include "localization/script_localization.h"
#include "ui/feedback/feedback_panel.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"
#include "utility/text/text_helpers.h"

namespace lw {
namespace {

// The order is a contract: MarkTab takes the tab group's child at each index to be this tab, and
// TabIndex and TabAt convert by the same positions.
constexpr std::array<SocialHubTabType, 4> K_tabs{SocialHubTabType::MyProfile, SocialHubTabType::EventBadges,
                                                 SocialHubTabType::PlayWithFriends, SocialHubTabType::LeaderBoard};

// The chosen tab stands taller than the others, whose plates are dimmed and whose captions are a pale blue.
constexpr float K_activeTabHeight = 48;
constexpr float K_inactiveTabHeight = 40;
constexpr Color K_inactiveTabPlate{0.7F, 0.7F, 0.7F, 1};
constexpr Color K_inactiveTabCaption{0.53F, 0.78F, 0.92F, 1};

}  // namespace

// All four nodes and their components are dereferenced unchecked, so the avatar must contain them.
// The references also mean that this object must not outlive the avatar.
AvatarFace::AvatarFace(Node& avatar)
    : disc_(*avatar.Find("Initials")->Get<Image>()),
      initials_(*avatar.Find("InitialsText")->Get<Label>()),
      picture_(*avatar.Find("Picture")->Get<Image>()),
      loading_(*avatar.Find("Loading")) {}

void AvatarFace::ShowInitials(const std::string& name) {
  disc_.SetColor(InitialsColor(name));
  initials_.SetText(InitialsOf(name));
  // Show turns this text off while a picture loads, so it has to be turned on again here.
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

// The two optionals make three states: an empty outer one is still loading, an empty inner one
// means no picture and gives the initials, and a filled inner one is the sprite to show.
void AvatarFace::Show(const std::optional<std::optional<std::string>>& picture, const std::string& name) {
  if (picture && *picture) return ShowPicture(**picture);
  ShowInitials(name);
  if (picture) return;
  // While loading, the disc keeps the name's colour from ShowInitials, and the loading node takes
  // the place of the letters.
  initials_.GetNode().SetActive(false);
  loading_.SetActive(true);
}

void ShowNameColors(Node& plate, Color top, Color bottom) {
  plate.Get<Gradient>()->SetColors(top, bottom);
}

SocialHubView::SocialHubView() {
  // This subscription only repaints the tabs; the contents are switched in ShowTab.
  Tabs.Selected().Subscribe(*this, [this](int selected) { MarkTab(selected); });
}

void SocialHubView::ShowTab(SocialHubTabType tab) {
  for (const SocialHubTabType each : K_tabs) Content(each).SetActive(each == tab);
  // Selecting last lets the subscription mark the tab once its content is already the visible one.
  Tabs.Select(TabIndex(tab));
}

void SocialHubView::MarkTab(int selected) {
  for (std::size_t index = 0; index < K_tabs.size(); ++index) {
    Node& tab = Tabs.GetNode().ChildAt(static_cast<int>(index));
    const bool chosen = static_cast<int>(index) == selected;
    tab.SetHeight(chosen ? K_activeTabHeight : K_inactiveTabHeight);
    // Both state plates get the tint, so it holds whichever of them is showing.
    for (const char* plate : {"On", "Off"})
      tab.Find(plate)->Get<Image>()->SetColor(chosen ? Color{} : K_inactiveTabPlate);
    tab.Find("Caption")->Get<Label>()->SetColor(chosen ? Color{} : K_inactiveTabCaption);
  }
}

Node& SocialHubView::Content(SocialHubTabType tab) const {
  switch (tab) {
    case SocialHubTabType::MyProfile: return MyProfile;
    case SocialHubTabType::EventBadges: return EventBadges;
    case SocialHubTabType::PlayWithFriends: return PlayWithFriends;
    case SocialHubTabType::LeaderBoard: return LeaderBoard;
  }
  // Reached only by a value outside the enumerators; TabIndex and TabAt fall back to the friends
  // tab too.
  return PlayWithFriends;
}

int SocialHubView::TabIndex(SocialHubTabType tab) {
  for (std::size_t i = 0; i < K_tabs.size(); ++i) {
    if (K_tabs[i] == tab) return static_cast<int>(i);
  }
  // The position of PlayWithFriends in K_tabs, which must change along with that order.
  return 2;
}

SocialHubTabType SocialHubView::TabAt(int index) {
  return index >= 0 && index < static_cast<int>(K_tabs.size()) ? K_tabs[static_cast<std::size_t>(index)]
                                                               : SocialHubTabType::PlayWithFriends;
}

// A negative count hides the bubble as 0 does, and a bubble without a "Count" child is merely
// switched on or off.
void SocialHubView::ShowCount(Node& bubble, int count) {
  bubble.SetActive(count > 0);
  if (Node* text = bubble.Find("Count")) text->Get<Label>()->SetText(std::to_string(count));
}

void ProfileFiguresView::SetHighestShaft(int shaft) {
  // The shaft shown is never below 1, so 0 reads as "1".
  Child<Label>("HighestShaft/Value").SetText(std::to_string(std::max(shaft, 1)));
}

void ProfileFiguresView::SetStars(std::optional<int> stars) {
  const std::string star = RichTextStringHelper::Colorize(
      RichTextStringHelper::ResizeProportional(InLineStringSpriteService::GetTintedStarIcon(), 125),
      Color{0.5F, 0.5F, 0.5F});
  // Zero stars is an unlocked figure and shows "0" behind the icon; only an empty optional brings
  // up the lock.
  SetLockedFigure("Stars", stars ? std::optional(star + std::to_string(*stars)) : std::nullopt);
}

void ProfileFiguresView::SetMedals(std::optional<int> medals) {
  const std::string medal =
      RichTextStringHelper::ResizeProportional(InLineStringSpriteService::GetImpossibleIslandMedalIcon(), 95);
  SetLockedFigure("ImpossibleIslandMedals",
                  medals ? std::optional(medal + " " + std::to_string(*medals)) : std::nullopt);
}

void ProfileFiguresView::SetFastestEventMine(std::optional<std::int64_t> seconds) {
  const std::string clock = RichTextStringHelper::ResizeProportional(InLineStringSpriteService::GetClockIcon(), 110);
  const auto time = [](std::int64_t whole) {
    return NumberFormatter::ConvertTimeToString(static_cast<double>(whole), TimeSuffix::d, TimeSuffix::s, 2, false);
  };
  SetLockedFigure("FastestEventMine", seconds ? std::optional(clock + time(*seconds) + " ") : std::nullopt);
}

// The figure's name is the path prefix: "Stars" without a value empties "Stars/Value" and shows
// "Stars/Info", the same node as the StarsInfo button.
void ProfileFiguresView::SetLockedFigure(std::string_view figure, const std::optional<std::string>& value) {
  Child<Label>(std::string(figure) + "/Value").SetText(value.value_or(""));
  Child(std::string(figure) + "/Info").SetActive(!value);
}

void ProfileFiguresView::SetBadgeCount(EventBadgeType badge, int count) {
  Node& shown = Child("Badges/" + EnumName(badge));
  const bool earned = count > 0;
  shown.Find("Badge")->SetActive(earned);
  shown.Find("EmptyBadge")->SetActive(!earned);
  Node& countText = *shown.Find("Count");
  countText.SetActive(earned);
  countText.Get<Label>()->SetText(std::to_string(count));
}

void ProfileFiguresView::SetIdleCash(ContinentType continent, std::optional<double> perSecond, bool greyed) {
  Node& row = Child("IdleCash/" + EnumName(continent));
  row.SetActive(perSecond.has_value());
  // The row is already hidden, and there is no value to format below.
  if (!perSecond) return;
  row.Find("Value")->Get<Label>()->SetText(NumberFormatter::MinifyFormat(*perSecond) + "/" +
                                           ScriptLocalization::Get("sec"));
  // Greyscale and alpha are set in both cases, so a row greyed earlier recovers when shown again.
  row.Find("Icon")->Get<Image>()->SetGreyscale(greyed);
  row.SetAlpha(greyed ? 0.4F : 1.0F);
}

void LeaderboardItemView::SetRank(int rank) {
  static constexpr std::array<const char*, 4> frames{"#a9abba", "#ffc72e", "#c6d0df", "#d08a4a"};
  PlayerRank.SetText(std::to_string(rank));
  // Slot 0 is the plain frame: rank 2 takes "#c6d0df", while rank 4, 0 or a negative one takes
  // "#a9abba". The range check comes before the cast, so the index stays within the table. The
  // parsed colour is dereferenced unchecked, so each entry must remain parseable.
  RankFrame.SetColor(*Color::Parse(frames[rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank) : 0]));
}

void FriendProfileView::SetFriendName(const std::string& name) {
  // Without a headline label the name is silently left out.
  if (Label* headline = Headline()) headline->SetText(name);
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
