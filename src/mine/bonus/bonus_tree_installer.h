#pragma once

#include <map>
#include <memory>

#include "engine/container/inject.h"
#include "mine/bonus/bonus_tree.h"

namespace lw {

class BonusNode;
class IEventBus;
class IMineIdentifierData;

// Starts out empty.
class BonusTree final : public Implements<IBonusTree> {
 public:
  LW_INJECT(BonusTree(IMineIdentifierData& mines, IEventBus& bus));

  IBonusNode* GetNode(BonusNodeType type, int id = 0) const override;
  IBonusNode& AddNode(IBonusNode* parent, BonusNodeType type, int id = 0) override;
  std::vector<ICheatBonusNode*> GetAllNodes() const override { return inOrder_; }

 private:
  const IMineIdentifierData& mines_;
  IEventBus& bus_;
  std::map<std::pair<BonusNodeType, int>, std::shared_ptr<BonusNode>> nodes_;
  std::vector<ICheatBonusNode*> inOrder_;
};

// Adds all nodes but those of BonusNodeFactory, for the mines that the player owns.
void InstallBonusTree(IBonusTree& tree, const IMineIdentifierData& mines, const std::vector<int>& ownedMineIds,
                      int selectedMineId);

}  // namespace lw
