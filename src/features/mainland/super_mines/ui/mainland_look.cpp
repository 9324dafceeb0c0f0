#include "features/mainland/super_mines/ui/mainland_look.h"

#include <algorithm>

#include "utility/text/colors.h"

namespace lw {

namespace {

const MainlandBlockLook* BlockOf(const std::vector<MainlandBlockLook>& blocks, MainlandBlockType block) {
  const auto found = std::ranges::find(blocks, block, &MainlandBlockLook::Block);
  return found == blocks.end() ? nullptr : &*found;
}

}  // namespace

Sprite MainlandPanelLook::BlockBackground(MainlandBlockType block) const {
  const MainlandBlockLook* look = BlockOf(Blocks, block);
  return look ? Sprite::Named(look->Background) : Sprite();
}

Sprite MainlandPanelLook::BlockHeader(MainlandBlockType block) const {
  const MainlandBlockLook* look = BlockOf(Blocks, block);
  return look ? Sprite::Named(look->Header) : Sprite();
}

const MainlandDifficultyLook* MainlandPanelLook::Of(MainlandDifficulty difficulty) const {
  const auto found = std::ranges::find(Difficulties, difficulty, &MainlandDifficultyLook::Difficulty);
  return found == Difficulties.end() ? nullptr : &*found;
}

Color MainlandPanelLook::GrayOn() const {
  return Color::Parse(GrayOnColor).value_or(Color{0.5f, 0.5f, 0.5f});
}

Color MainlandPanelLook::GrayOff() const {
  return Color::Parse(GrayOffColor).value_or(VTLColor::White);
}

}  // namespace lw
