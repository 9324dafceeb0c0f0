/*
 * Exercises two scrolling lists and a scroll helper in a window 250 high. The reusable list binds
 * a few row nodes to whichever models are near the window, while the poolable one gives views to
 * the items inside it. Tests move the offset or change the list, run frames where the result needs
 * them, and then compare what is bound.
 */
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "toolkit_fixture.h"
#include "ui/lists/poolable_scroll.h"
#include "ui/lists/reusable_scroll.h"
#include "ui/lists/scroll_helpers.h"

namespace lw {
namespace {

// Ten models in rows of 100, of which the window shows two and a half.
class ReusableList : public ToolkitFixture {
 protected:
  void List(const std::vector<int>& ids, const IReusableModel* focus = nullptr) {
    std::vector<IReusableModel*> listed;
    for (const int id : ids) listed.push_back(&models_[id]);
    list_.UpdateModel(listed, focus);
  }

  // "id@place" for every row in use, by id.
  std::string Rows() const {
    std::string text;
    // Rows are 100 high and 102 apart, and Y falls downwards, so a row at -204 is at place 2. The
    // map sorts by id, so a reversed list reads with its places descending.
    for (const auto& [id, row] : shown_)
      text += std::to_string(id) + "@" + std::to_string(std::lround(row->Position().Y / -102)) + " ";
    return text;
  }

  const std::vector<int> all_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<IReusableModel, 10> models_;
  // Declared before list_ and so destroyed after it, because the callbacks given to list_ write to
  // this map.
  std::map<long, Node*> shown_;
  ScrollView& scroll_ = *Show(R"(<ScrollView size="300 250"><Node anchor="fill-top"/></ScrollView>)").Get<ScrollView>();
  ReusableScrollController list_{scroll_,
                                 [](Node& content) -> Node& {
                                   Node& row = content.AddChild();
                                   row.SetHeight(100);
                                   // The focus effect scales a row's first child and not the row
                                   // itself, so every row needs one.
                                   row.AddChild();
                                   return row;
                                 },
                                 [this](IDisposer& owner, Node& row, IReusableModel& model) {
                                   // The id is the model's index in models_, which holds only for
                                   // pointers into that array.
                                   const long id = &model - models_.data();
                                   shown_[id] = &row;
                                   owner.OnDisposal([this, id] { shown_.erase(id); });
                                 }};
};

TEST_F(ReusableList, ScrollingAndRemovingReuseTheSameRows) {
  List(all_);
  // The window touches places 0 to 2, and one further row is kept ready below it.
  EXPECT_EQ(Rows(), "0@0 1@1 2@2 3@3 ");
  scroll_.SetOffset({0, 102});
  RunFrames();
  EXPECT_EQ(Rows(), "1@1 2@2 3@3 4@4 ");

  // The offset stays at 102 through the new lists, so places 1 to 4 are in use: here models 1, 3,
  // 4 and 5, and after the next list 8, 7, 6 and 5.
  List({0, 1, 3, 4, 5, 6});
  EXPECT_EQ(Rows(), "1@1 3@2 4@3 5@4 ");
  List({9, 8, 7, 6, 5, 1});
  EXPECT_EQ(Rows(), "5@4 6@3 7@2 8@1 ");
  List({});
  EXPECT_EQ(Rows(), "");
  // The emptied list keeps its four nodes, which also shows that neither scrolling nor relisting
  // made a fifth.
  EXPECT_EQ(scroll_.Content().ChildCount(), 4);
}

TEST_F(ReusableList, TheFocusIsScrolledToAndPops) {
  // Focusing model 4 gives 3 * 102 = 306, which leaves one row visible above it.
  for (const auto& [focus, offset] : {std::pair{4, 306.0f}, {0, 0}, {9, 729}}) {
    List(all_, &models_[focus]);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(scroll_.Offset().Y, offset);
    EXPECT_GT(shown_.at(focus)->ChildAt(0).Scale().X, 1.05);
  }
  const IReusableModel stranger;
  // A focus that is not in the list leaves the offset where the last focus put it.
  List(all_, &stranger);
  EXPECT_FLOAT_EQ(scroll_.Offset().Y, 729);
}

class ColumnList : public ToolkitFixture {
 protected:
  ScrollView& scroll_ =
      *Show(R"(<ScrollView size="300 250" reset-on-show="true"><Column anchor="fill-top"/></ScrollView>)")
           .Get<ScrollView>();
};

TEST_F(ColumnList, OnlyItemsInTheWindowHaveAView) {
  auto& views = Make<ViewStore>(owner_, owner_, canvas_, "Items",
                                [](Node& parent) -> View& { return parent.AddChild().Add<View>(); });
  auto& list = scroll_.GetNode().Add<PoolableScrollController>(scroll_);
  std::set<int> attached;
  CompositeDisposable items;
  for (int id = 0; id < 10; ++id) {
    list.AddContainer(items, views, {300, 100}).ActiveObservable().Subscribe(owner_, [&attached, id](bool active) {
      active ? void(attached.insert(id)) : void(attached.erase(id));
    });
  }
  RunFrames();
  EXPECT_EQ(attached, (std::set{0, 1, 2}));
  scroll_.SetOffset({0, 120});
  RunFrames();
  EXPECT_EQ(attached, (std::set{1, 2, 3}));
  // The offset stays at 120, where places 1 to 3 are in view; reversed, place p holds item 9 - p,
  // hence 8, 7 and 6.
  list.ReverseOrder();
  RunFrames();
  EXPECT_EQ(attached, (std::set{6, 7, 8}));
  items.Dispose();
  EXPECT_TRUE(attached.empty());
}

TEST_F(ColumnList, ScrollsToAChildWithinItsRangeAndIsAtTheTopWhenShownAgain) {
  for (int row = 0; row < 10; ++row) scroll_.Content().AddChild().SetHeight(100);
  // Child 3 starts at 300. Child 9 starts at 900, but 1000 of content in a window of 250 can
  // scroll no further than 750.
  for (const auto& [child, offset] : {std::pair{3, 300.0f}, {9, 750}}) {
    TweenScrollToChildVertical(owner_, scroll_, scroll_.Content().ChildAt(child), 0.2);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(scroll_.Offset().Y, offset);
  }
  scroll_.GetNode().SetActive(false);
  scroll_.GetNode().SetActive(true);
  EXPECT_FLOAT_EQ(scroll_.Offset().Y, 0);
}

}  // namespace
}  // namespace lw
