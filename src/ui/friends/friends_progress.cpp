/*
 * Groups friends into one marker per place and works out which mainland level each of them plays.
 * When the friend list changes, Show drops the previous marker with its subscriptions, and Fill
 * gives a new one its faces, pictures and button handlers. The faces must be in before visibility
 * and list height are set, since both go by their number. Markers and faces are pooled, so their
 * ResetView has to clear what the next user would otherwise inherit.
 */
#include "ui/friends/friends_progress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "engine/core/strings.h"
#include "engine/scene/node.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

// The discs of the initials.
constexpr std::array<const char*, 8> K_initialsColors{"#7c5cc4", "#d9674e", "#3f9e7a", "#c99a2e",
                                                      "#4a7fc1", "#b8518f", "#5f8f3a", "#8a6a52"};
constexpr int K_contractedFaces = 3;
constexpr float K_selectedScale = 1.2F;

// FNV-1a, so that the colour does not change with the standard library.
std::uint32_t NameHash(const std::string& name) {
  std::uint32_t hash = 2166136261u;
  // The multiplication is meant to wrap at 32 bits. Reading bytes as unsigned keeps the hash of a
  // non-ASCII name the same whether or not char is signed.
  for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return hash;
}

std::string UpperFirst(std::string_view word) {
  std::string first(FirstCharacters(word, 1));
  // Only a single-byte character is raised: std::toupper on one byte of a longer UTF-8 character,
  // such as "é", could corrupt it.
  if (first.size() == 1) first[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
  return first;
}

}  // namespace

bool PlaysMainlandLevel(const FriendProgress& friendProgress, const std::vector<int>& superMineIds, int mineId) {
  // Without this, size() - 1 below would wrap round and the lookup would read an empty vector.
  if (superMineIds.empty()) return false;
  std::vector<int> ordered = superMineIds;
  std::ranges::sort(ordered);
  const auto completed = static_cast<std::size_t>(std::max(friendProgress.MainlandStars, 0));
  // With ids 30, 10, 20 the order is 10, 20, 30: one star gives 20, and five stars are held to
  // index 2, which gives 30.
  return ordered[std::min(completed, ordered.size() - 1)] == mineId;
}

std::string InitialsOf(const std::string& name) {
  std::string initials;
  std::size_t start = 0;
  // Counts characters, not bytes, as one initial may take several bytes. "anna  maria lee" gives
  // "A", skips both blanks, gives "M" and stops; a name of blanks alone gives nothing.
  while (start < name.size() && CharacterCount(initials) < 2) {
    const std::size_t begin = name.find_first_not_of(' ', start);
    if (begin == std::string::npos) break;
    const std::size_t end = std::min(name.find(' ', begin), name.size());
    initials += UpperFirst(std::string_view(name).substr(begin, end - begin));
    start = end;
  }
  return initials;
}

Color InitialsColor(const std::string& name) {
  const std::string shown = name.empty() ? "Default" : name;
  // The parsed colour is used unchecked, so each entry of the table must be one that Color::Parse
  // accepts.
  return *Color::Parse(K_initialsColors[NameHash(shown) % K_initialsColors.size()]);
}

void FriendProgressView::SetFriend(const FriendProgress& friendProgress) {
  PlayFabId = friendProgress.PlayFabId;
  initials_.SetColor(InitialsColor(friendProgress.Name));
  initialsText_.SetText(InitialsOf(friendProgress.Name));
  fullName_.SetText(friendProgress.Name);
}

void FriendProgressView::ShowPicture(const FriendMarkerPicture& picture) {
  // Both levels must hold a value: an empty outer one means still loading, an empty inner one
  // means no picture.
  const bool shown = picture && *picture;
  if (shown) picture_.SetSprite(**picture);
  picture_.GetNode().SetActive(shown);
  initials_.GetNode().SetActive(!shown);
}

// Colour and texts may stay, since SetFriend overwrites them; a picture left on would show under
// the next friend's name.
void FriendProgressView::ResetView() {
  PlayFabId.clear();
  ShowPicture(std::nullopt);
  ShowArrow(false);
  ShowName(false);
}

void AbstractFriendsProgressView::Add(FriendProgressView& face) {
  faces_.push_back(&face);
  face.GetNode().SetParent(expanded_ ? LayoutExpanded : LayoutContracted);
}

void AbstractFriendsProgressView::SetSelected(bool selected) {
  selected_ = selected;
  for (FriendProgressView* face : faces_) face->ShowName(selected);
  GetNode().SetScale(selected ? K_selectedScale : 1.0F);
}

void AbstractFriendsProgressView::SetExpanded(bool expanded) {
  // Set first, because the parent and visibility updates below read it. KeepListInView comes last,
  // as it measures the list once it is active and the marker has its new scale.
  expanded_ = expanded;
  UpdatePictureProfilesParent();
  LayoutContracted.SetActive(!expanded);
  scrollRect_.SetActive(expanded);
  ExpandButton.SetInteractable(!expanded);
  SetSelected(expanded);
  InitFriendProgressVisibility();
  if (expanded) KeepListInView();
}

void AbstractFriendsProgressView::Update(float) {
  Node& marker = GetNode();
  const Node* place = marker.Parent();
  // A marker to the right of its place may move by twice its parent's offset, which mirrors it to
  // the left side.
  const float room = place ? 2 * place->Position().X : 0;
  // Back to the unshifted position before measuring; otherwise the last frame's shift would hide
  // the overflow and the marker would jump to and fro.
  marker.SetX(0);
  const Rect onScreen = marker.ScreenRect();
  const float overflow = onScreen.Max.X - Screen::Width;
  if (room <= 0 || overflow <= 0 || onScreen.Width() <= 0) return;
  // A marker 100 wide at scale 1.2 that covers 240 on screen has 2 screen units per local one. An
  // overflow of 80 then moves it by 40, and one of 300 by 150, or by 120 if that is all the room.
  const float perLocalUnit = onScreen.Width() / (marker.Size().X * marker.Scale().X);
  marker.SetX(-std::min(overflow / perLocalUnit, room));
}

void AbstractFriendsProgressView::KeepListInView() {
  // Starts from the rightward placement each time, so that a list mirrored earlier can open to the
  // right again.
  scrollRect_.SetPivot(rightwardPivot_);
  scrollRect_.SetPosition(rightwardPosition_);
  if (scrollRect_.ScreenRect().Max.X <= Screen::Width) return;
  scrollRect_.SetPivot({1 - rightwardPivot_.X, rightwardPivot_.Y});
  scrollRect_.SetPosition({-rightwardPosition_.X, rightwardPosition_.Y});
}

void AbstractFriendsProgressView::UpdatePictureProfilesParent() {
  for (FriendProgressView* face : faces_) face->GetNode().SetParent(expanded_ ? LayoutExpanded : LayoutContracted);
}

void AbstractFriendsProgressView::InitFriendProgressVisibility() {
  const int count = NumberOfFriends();
  for (int i = 0; i < count; ++i) {
    FriendProgressView& face = *faces_[static_cast<std::size_t>(i)];
    face.ShowArrow(!expanded_ && i == count - 1);
    // Of five friends, indices 2 to 4 show while contracted; with three or fewer the bound is not
    // above 0 and all show.
    face.SetActive(expanded_ || i >= count - K_contractedFaces);
  }
}

void AbstractFriendsProgressView::AdjustScrollRectHeight() {
  const std::vector<float> heights = Data().Numbers("heights");
  if (heights.empty()) return;
  // The index is the number of friends, so entry 0 is for none. With three entries, five friends
  // use the last.
  const auto index = std::min(static_cast<std::size_t>(NumberOfFriends()), heights.size() - 1);
  scrollRect_.SetHeight(heights[index]);
}

void AbstractFriendsProgressView::ResetView() {
  // Cleared before SetSelected, which would otherwise still reach faces that may be back in their
  // pool.
  faces_.clear();
  expanded_ = false;
  LayoutContracted.SetActive(true);
  scrollRect_.SetActive(false);
  ExpandButton.SetInteractable(true);
  SetSelected(false);
}

void FriendsProgressMarkers::ShowOnMap(IDisposer& owner, Node& anchor, StandsHere standsHere) {
  Show(owner, anchor, mapMarkers_, std::move(standsHere));
}

void FriendsProgressMarkers::ShowOnMainlandLevel(IDisposer& owner, Node& anchor, StandsHere standsHere) {
  Show(owner, anchor, levelMarkers_, std::move(standsHere));
}

template <class TMarker>
void FriendsProgressMarkers::Show(IDisposer& owner, Node& anchor, IViewPool<TMarker>& markers, StandsHere standsHere) {
  // The marker of the list before goes back to its pool before the next one comes.
  auto shown = std::make_shared<CompositeDisposable>();
  owner.OnDisposal([shown] { shown->Dispose(); });
  friends_.Friends().Subscribe(
      owner, [this, &anchor, &markers, shown, standsHere](const std::vector<FriendProgress>& friends) {
        // Clear, not Dispose, because the same composite takes the next list's marker, faces and
        // subscriptions.
        shown->Clear();
        if (std::ranges::none_of(friends, [&](const FriendProgress& f) { return standsHere(f); })) return;
        Fill(markers.Spawn(*shown, anchor), friends, standsHere, *shown);
      });
}

void FriendsProgressMarkers::Fill(AbstractFriendsProgressView& marker, const std::vector<FriendProgress>& friends,
                                  const StandsHere& standsHere, IDisposer& owner) {
  for (const FriendProgress& friendProgress : friends) {
    if (!standsHere(friendProgress)) continue;
    FriendProgressView& face = faces_.Spawn(owner, marker.LayoutContracted);
    face.SetFriend(friendProgress);
    // Without a picture source the faces keep their initials.
    if (pictures_) {
      // The face may be captured by reference, as it and the subscription belong to the same
      // owner.
      pictures_->PictureOf(friendProgress).Subscribe(owner, [&face](const FriendMarkerPicture& picture) {
        face.ShowPicture(picture);
      });
    }
    marker.Add(face);
  }
  marker.InitFriendProgressVisibility();
  marker.AdjustScrollRectHeight();
  marker.ExpandButton.OnClick().Subscribe(owner, [&marker] { marker.SetExpanded(true); });
  marker.ContractButton.OnClick().Subscribe(owner, [&marker] { marker.SetExpanded(false); });
}

}  // namespace lw
