#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/reactive/property.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/views/view_pool.h"

// The player's friends where they stand in the game: on the map by the furthest mine of each, on the mainland by the
// level that each plays. The map and the mainland both show them, as markers that group the friends of one place.
namespace lw {

struct FriendProgress {
  std::string PlayFabId;
  std::string Name;
  std::string AvatarUrl;
  int HighestUnlockedMine = 0;
  // The super mines that the friend has completed.
  int MainlandStars = 0;

  bool operator==(const FriendProgress&) const = default;
};

class IFriendsProgress {
 public:
  virtual ~IFriendsProgress() = default;
  // The friends as the server last listed them, in its order. The first markers of a run ask for them.
  virtual ReadOnlyProperty<std::vector<FriendProgress>> Friends() = 0;
};

// A friend's picture as the rows of friends show it: none while it loads, then a sprite, or none for the initials.
using FriendMarkerPicture = std::optional<std::optional<std::string>>;

class IFriendMarkerPictures {
 public:
  virtual ~IFriendMarkerPictures() = default;
  virtual ReadOnlyProperty<FriendMarkerPicture> PictureOf(const FriendProgress& friendProgress) = 0;
};

// Whether the friend plays that super mine: the one after those completed, in the order of the super mines' ids;
// one who has completed them all stays at the last.
bool PlaysMainlandLevel(const FriendProgress& friendProgress, const std::vector<int>& superMineIds, int mineId);

// The initials of a name: the first letters of its first two words, in capitals where the script has them.
std::string InitialsOf(const std::string& name);
// The disc behind a name's initials: one name always gets one colour, and no name that of "Default".
Color InitialsColor(const std::string& name);

// One friend of a marker ("friends/face"): the initials on the name's colour, and the full name beside them while
// the marker is selected.
class FriendProgressView final : public View, public IPooledView {
 public:
  std::string PlayFabId;

  void SetFriend(const FriendProgress& friendProgress);
  // The initials stay while there is no picture.
  void ShowPicture(const FriendMarkerPicture& picture);
  void ShowArrow(bool shown) { arrow_.SetActive(shown); }
  void ShowName(bool shown) { fullNameBackground_.SetActive(shown); }
  void ResetView() override;

 private:
  Image& initials_ = Child<Image>("Initials");
  Label& initialsText_ = Child<Label>("InitialsText");
  Image& picture_ = Child<Image>("Picture");
  Node& arrow_ = Child("Arrow");
  Node& fullNameBackground_ = Child("FullNameBackground");
  Label& fullName_ = Child<Label>("FullName");
};

// The friends who stand at one place ("friends/progress"). Contracted, the last three show side by side, the last
// with its arrow; a tap expands it to a list of all of them with their names, and a tap on the list contracts it.
// The list opens to the right, or to the left where the screen's right edge would cut it. A marker that stands to the
// right of its place moves over to its left, as far as it must, while the screen's right edge would cut it.
class AbstractFriendsProgressView : public View, public IPooledView {
 public:
  Button& ExpandButton = Child<Button>("ExpandButton");
  Button& ContractButton = Child<Button>("ScrollRect");
  Node& LayoutContracted = Child("LayoutContracted");
  Node& LayoutExpanded = Child("LayoutExpanded");

  void Add(FriendProgressView& face);
  const std::vector<FriendProgressView*>& FriendProgressViews() const { return faces_; }
  int NumberOfFriends() const { return static_cast<int>(faces_.size()); }

  bool Selected() const { return selected_; }
  // The names show, and the marker grows a little.
  void SetSelected(bool selected);
  void SetExpanded(bool expanded);
  // Only the last three show while contracted, and the last has the arrow.
  void InitFriendProgressVisibility();
  // The list is as high as its friends need, up to the last height given.
  void AdjustScrollRectHeight();
  void ResetView() override;

 protected:
  void Start() override { SetUpdating(true); }
  void Update(float deltaSeconds) override;

 private:
  void UpdatePictureProfilesParent();
  void KeepListInView();

  Node& scrollRect_ = Child("ScrollRect");
  const Vec2 rightwardPivot_ = scrollRect_.Pivot();
  const Vec2 rightwardPosition_ = scrollRect_.Position();
  std::vector<FriendProgressView*> faces_;
  bool selected_ = false;
  bool expanded_ = false;
};

// By a mine's site on the map.
class MapFriendsProgressView final : public AbstractFriendsProgressView {};
// By a super mine of the mainland.
class MainlandLevelFriendsProgressView final : public AbstractFriendsProgressView {};

// Puts up the markers: at a place, one for the friends who stand there, remade whenever the friends change and taken
// back when its owner ends. A place where nobody stands has none.
class FriendsProgressMarkers final {
 public:
  using StandsHere = Callback<bool(const FriendProgress&)>;

  LW_INJECT(FriendsProgressMarkers(IFriendsProgress& friends, IViewPool<MapFriendsProgressView>& mapMarkers,
                                   IViewPool<MainlandLevelFriendsProgressView>& levelMarkers,
                                   IViewPool<FriendProgressView>& faces, IFriendMarkerPictures* pictures))
      : friends_(friends), mapMarkers_(mapMarkers), levelMarkers_(levelMarkers), faces_(faces), pictures_(pictures) {}

  void ShowOnMap(IDisposer& owner, Node& anchor, StandsHere standsHere);
  void ShowOnMainlandLevel(IDisposer& owner, Node& anchor, StandsHere standsHere);

 private:
  template <class TMarker>
  void Show(IDisposer& owner, Node& anchor, IViewPool<TMarker>& markers, StandsHere standsHere);
  void Fill(AbstractFriendsProgressView& marker, const std::vector<FriendProgress>& friends,
            const StandsHere& standsHere, IDisposer& owner);

  IFriendsProgress& friends_;
  IViewPool<MapFriendsProgressView>& mapMarkers_;
  IViewPool<MainlandLevelFriendsProgressView>& levelMarkers_;
  IViewPool<FriendProgressView>& faces_;
  IFriendMarkerPictures* pictures_;
};

}  // namespace lw
