#pragma once

#include <optional>
#include <string>
#include <vector>

#include "devtools/imgui_surface.h"
#include "engine/container/inject.h"
#include "engine/scene/node.h"

namespace lw {

class DebugOptions;
struct DebugOption;

// Shows the debug options and the system information over the game, and takes all input while it is open. F1 and the
// on-screen trigger open it; F1, the back key and its own button close it.
class DebugConsole final : public IOverlay {
 public:
  LW_INJECT(DebugConsole(const DebugOptions& options, IDisposer& disposer));

  bool IsOpen() const { return isOpen_; }
  void SetOpen(bool open);

  bool IsTriggerEnabled() const { return trigger_->IsActiveSelf(); }
  void SetTriggerEnabled(bool enabled) { trigger_->SetActive(enabled); }

  // The value is read each time that it is shown.
  void AddSystemInfo(std::string category, std::string name, Callback<std::string()> value);

  bool HandleInput(const InputEvent& event) override;
  void Draw(DrawList& list, Vec2 windowSize) override;

 private:
  struct SystemInfoRow {
    std::string Category;
    std::string Name;
    Callback<std::string()> Value;
  };

  void LayOut();
  void LayOutOptions();
  void LayOutRootAction(const DebugOption& action);
  void LayOutValue(const DebugOption& option);
  void LayOutSystemInfo() const;
  // Uses the option once ImGui's frame is over. An error ends only that use.
  void UseLater(const DebugOption& option, std::optional<std::string> value = {});

  const DebugOptions& options_;
  IDisposer& disposer_;
  Handle<Node> trigger_;
  std::vector<SystemInfoRow> systemInfo_;
  // Made when the console first opens.
  std::optional<ImGuiSurface> surface_;
  std::string lastError_;
  bool isOpen_ = false;
};

}  // namespace lw
