/*
 * Fills the social screens: the hub's tabs and figures, the avatar made of initials, and the rank
 * frames of the leaderboard. The hub translates between tab types and positions in the tab bar
 * through one shared array, and shows exactly one tab's content at a time. An avatar derives both
 * its letters and its colour from the player's name, so nothing has to be stored for it.
 */
#include "social/ui/social_views.h"

#include <array>

#include "engine/core/strings.h"
#include "engine/scene/node.h"
#include "ui/feedback/feedback_panel.h"
#include "utility/text/colors.h"

namespace lw {
namespace {

// The position in this array is the index in the tab bar. TabIndex, TabAt and ShowTab all read it,
// so a tab that is missing here would be neither selected nor hidden.
constexpr std::array<SocialHubTabType, 4> K_tabs{SocialHubTabType::MyProfile, SocialHubTabType::EventBadges,
                                                 SocialHubTabType::PlayWithFriends, SocialHubTabType::LeaderBoard};

// The discs of the initials; one name always gets one colour.
constexpr std::array<const char*, 8> K_initialsColors{"#7c5cc4", "#d9674e", "#3f9e7a", "#c99a2e",
                                                      "#4a7fc1", "#b8518f", "#5f8f3a", "#8a6a52"};

// FNV-1a, so that the colour does not change with the standard library.
std::uint32_t NameHash(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  // The multiplication wraps at 32 bits, which is well defined for an unsigned type and part of
  // the hash.
  for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

std::string UpperFirst(std::string_view word) {
  std::string first(FirstCharacters(word, 1));
  // Only a character of one byte is raised; a longer one, such as an accented letter in UTF-8,
  // stays as it is, since toupper works on single bytes.
  if (first.size() == 1) first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
  return first;
}

}  // namespace

// Takes the first character of the first two words: "anna  maria lee" gives "AM". Repeated spaces
// are skipped, and a name that is empty or all spaces gives an empty text.
std::string InitialsOf(const std::string& name) {
  std::string initials;
  std::size_t start = 0;
  while (start < name.size() && CharacterCount(initials) < 2) {
    const std::size_t begin = name.find_first_not_of(' ', start);
    if (begin == std::string::npos) break;
    // For the last word find returns npos, the largest value, so the minimum is the end of the
    // name.
    const std::size_t end = std::min(name.find(' ', begin), name.size());
    initials += UpperFirst(std::string_view(name).substr(begin, end - begin));
    start = end;
  }
  return initials;
}

// The three children are looked up by name and dereferenced at once, so the avatar's node must
// have them all.
AvatarFace::AvatarFace(Node& avatar)
    : disc_(*avatar.Find("Initials")->Get<Image>()),
      initials_(*avatar.Find("InitialsText")->Get<Label>()),
      picture_(*avatar.Find("Picture")) {}

void AvatarFace::ShowInitials(const std::string& name) {
  // The substitute only picks the disc's colour; the initials come from the real name and stay
  // empty with it.
  const std::string shown = name.empty() ? "Default" : name;
  disc_.SetColor(*Color::Parse(K_initialsColors[NameHash(shown) % K_initialsColors.size()]));
  initials_.SetText(InitialsOf(name));
  picture_.SetActive(false);
  disc_.GetNode().SetActive(true);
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
  // The place of PlayWithFriends in K_tabs, the same fallback that Content and TabAt use; it has
  // to change if the array is reordered.
  return 2;
}

SocialHubTabType SocialHubView::TabAt(int index) {
  return index >= 0 && index < static_cast<int>(K_tabs.size()) ? K_tabs[static_cast<std::size_t>(index)]
                                                               : SocialHubTabType::PlayWithFriends;
}

void SocialHubView::SetFigure(std::string_view figure, std::string value) {
  Child<Label>(std::string(figure) + "/Value").SetText(std::move(value));
}

// The bubble disappears at zero or below. The text is optional, so a bubble without a "Count"
// child just appears and disappears.
void SocialHubView::ShowCount(Node& bubble, int count) {
  bubble.SetActive(count > 0);
  if (Node* text = bubble.Find("Count")) text->Get<Label>()->SetText(std::to_string(count));
}

void LeaderboardItemView::SetRank(int rank) {
  // Ranks 1 to 3 have their own frame colours; entry 0 serves every other rank, including 0 and
  // negative ones.
  static constexpr std::array<const char*, 4> frames{"#a9abba", "#ffc72e", "#c6d0df", "#d08a4a"};
  PlayerRank.SetText(std::to_string(rank));
  RankFrame.SetColor(*Color::Parse(frames[rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank) : 0]));
}

// It opens over the hub's invitations and over a reward popup's share button.
std::vector<std::type_index> InviteFriendsPanelView::ParentViewTypes() const {
  return {typeid(SocialHubView), typeid(GenericFeedbackPanelView)};
}

std::vector<std::type_index> FriendReferralRewardsPanelView::ParentViewTypes() const {
  return {typeid(SocialHubView)};
}

}  // namespace lw
