/*
 * Draws the debug console with ImGui and turns the developer's clicks and typing into uses of
 * debug options. HandleInput feeds events to the surface, the frame loop lets LayOut build the
 * window anew in the input phase, and Draw paints the result. The window is rebuilt from the
 * current values of the options, so the console keeps no copy of them. No option is used during
 * the layout: UseLater posts the call, as it may change the very list that is being walked or
 * close the console.
 */
#include "devtools/debug_console.h"

#include <imgui.h>

#include <array>

#include "devtools/debug_options.h"
#include "engine/core/engine_log.h"
#include "engine/core/frame_loop.h"
#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "engine/ui/button.h"
#include "engine/ui/view.h"

namespace lw {
namespace {

constexpr float ValueWidth = 200;
constexpr float FailureHeight = 34;
const ImVec4 HeadingColor{1, 0.78f, 0.18f, 1};

// A value cannot be read while its game scene is away.
std::optional<std::string> TryRead(const Callback<std::string()>& read) {
  try {
    return read();
  } catch (const std::exception&) {
    // LayOutValue greys such an option out, and LayOutSystemInfo prints a question mark.
    return std::nullopt;
  }
}

void ShowHeadingOnChange(std::string& current, const std::string& category) {
  // The exchange stores the new category and compares the old one, so a heading appears once for
  // each run of equal categories. Rows must therefore come grouped: A, A, B gives two headings,
  // but A, B, A gives three.
  if (std::exchange(current, category) == category) return;
  ImGui::Spacing();
  ImGui::TextColored(HeadingColor, "%s", category.c_str());
  ImGui::Separator();
}

// The three editors give the value that the developer has just settled on, if any.
std::optional<std::string> EditSwitch(const char* label, const std::string& value) {
  bool on = ParseOptionValue<bool>(value);
  return ImGui::Checkbox(label, &on) ? std::optional(ToText(on)) : std::nullopt;
}

std::optional<std::string> EditChoice(const char* label, const std::string& value,
                                      const std::vector<std::string>& choices) {
  std::optional<std::string> chosen;
  if (!ImGui::BeginCombo(label, value.c_str(), ImGuiComboFlags_HeightLarge)) return chosen;
  for (const std::string& choice : choices) {
    if (ImGui::Selectable(choice.c_str(), choice == value)) chosen = choice;
  }
  ImGui::EndCombo();
  return chosen;
}

std::optional<std::string> EditText(const char* label, const std::string& value) {
  std::array<char, 512> text{};
  // At most 511 characters are copied, and the zeroed array supplies the closing null.
  value.copy(text.data(), text.size() - 1);
  // With EnterReturnsTrue the field reports nothing while typing goes on, so a half-typed number
  // does not reach Write.
  constexpr ImGuiInputTextFlags Flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_AutoSelectAll;
  return ImGui::InputText(label, text.data(), text.size(), Flags) ? std::optional<std::string>(text.data())
                                                                  : std::nullopt;
}

}  // namespace

DebugConsole::DebugConsole(const DebugOptions& options, IDisposer& disposer)
    : options_(options), disposer_(disposer), trigger_(BuildTemplate("devtools/trigger", Stage::Get().Persistent())) {
  trigger_->Find("OpenConsole")->Get<Button>()->OnClick().Subscribe(disposer, [this] { SetOpen(true); });
  FrameLoop::Add(disposer, FramePhase::Input, [this] {
    if (isOpen_) surface_->RunFrame(FrameLoop::UnscaledDelta(), [this] { LayOut(); });
  });
  ShowOverlay(disposer, *this);
}

void DebugConsole::SetOpen(bool open) {
  // The surface is made once and kept when the console closes, so reopening finds it as it was.
  if (open && !surface_) surface_.emplace();
  isOpen_ = open;
}

void DebugConsole::AddSystemInfo(std::string category, std::string name, Callback<std::string()> value) {
  systemInfo_.push_back({std::move(category), std::move(name), std::move(value)});
}

bool DebugConsole::HandleInput(const InputEvent& event) {
  // The console key toggles, whereas the back key counts only while the console is open and so can
  // only close it.
  if (event.Kind == InputKind::ConsoleKey || (isOpen_ && event.Kind == InputKind::Back)) {
    SetOpen(!isOpen_);
    return true;
  }
  if (isOpen_) surface_->Feed(event);
  return isOpen_;
}

void DebugConsole::Draw(DrawList& list, Vec2) {
  if (isOpen_) surface_->Draw(list);
}

void DebugConsole::LayOut() {
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
  ImGui::SetNextWindowBgAlpha(0.96f);
  // ImGui clears isOpen_ itself when the window's close button is pressed. End must follow
  // whatever Begin returns, unlike the tab calls, which need their End only after a true answer.
  ImGui::Begin("Debug console (F1)", &isOpen_,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
  if (ImGui::BeginTabBar("Pages")) {
    if (ImGui::BeginTabItem("Options")) {
      // The failure stands outside the page, so that it is seen however far that is scrolled.
      ImGui::BeginChild("Page", {0, -FailureHeight});
      LayOutOptions();
      ImGui::EndChild();
      ImGui::TextWrapped("%s", lastError_.empty() ? "Enter applies a typed value." : lastError_.c_str());
      ImGui::EndTabItem();
    }
    if (ImGui::BeginTabItem("System")) {
      LayOutSystemInfo();
      ImGui::EndTabItem();
    }
    ImGui::EndTabBar();
  }
  ImGui::End();
}

void DebugConsole::LayOutOptions() {
  std::string category;
  for (const DebugOption* option : options_.ShownOptions()) {
    // This has to be asked before ShowHeadingOnChange, which overwrites category.
    const bool startsCategory = category != option->Category;
    ShowHeadingOnChange(category, option->Category);
    // The option's address serves as the ID, so options with equal labels do not share ImGui
    // state.
    ImGui::PushID(option);
    if (category == DebugOptions::CategoryName) {
      if (!startsCategory) ImGui::SameLine();
      LayOutRootAction(*option);
    } else if (option->Type != DebugOption::Kind::Action) {
      LayOutValue(*option);
    } else if (ImGui::Button(option->DisplayName.c_str())) {
      UseLater(*option);
    }
    ImGui::PopID();
  }
}

// These flow like words, with the chosen one lit.
void DebugConsole::LayOutRootAction(const DebugOption& action) {
  const char* label = action.DisplayName.c_str();
  const float width = ImGui::CalcTextSize(label).x + 2 * ImGui::GetStyle().FramePadding.x;
  // SameLine has left the cursor behind the previous button. A button 120 wide with only 80 left
  // moves to a new line.
  if (width > ImGui::GetContentRegionAvail().x) ImGui::NewLine();
  const bool isChosen = action.Name == options_.ChosenAction();
  ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetColorU32(isChosen ? ImGuiCol_ButtonActive : ImGuiCol_Button));
  if (ImGui::Button(label)) UseLater(action);
  ImGui::PopStyleColor();
}

void DebugConsole::LayOutValue(const DebugOption& option) {
  const char* label = option.DisplayName.c_str();
  const std::optional<std::string> value = TryRead(option.Read);
  if (!value) return ImGui::TextDisabled("%s", label);
  if (!option.Write) return ImGui::TextWrapped("%s: %s", label, value->c_str());

  ImGui::SetNextItemWidth(ValueWidth);
  // Number and Text share EditText, so the text of a number is not checked here but when it is
  // used.
  const std::optional<std::string> edited = option.Type == DebugOption::Kind::Switch ? EditSwitch(label, *value)
                                            : option.Type == DebugOption::Kind::Choice
                                                ? EditChoice(label, *value, option.Choices)
                                                : EditText(label, *value);
  if (edited) UseLater(option, edited);
}

void DebugConsole::LayOutSystemInfo() const {
  std::string category;
  for (const SystemInfoRow& row : systemInfo_) {
    ShowHeadingOnChange(category, row.Category);
    ImGui::TextWrapped("%s: %s", row.Name.c_str(), TryRead(row.Value).value_or("?").c_str());
  }
}

void DebugConsole::UseLater(const DebugOption& option, std::optional<std::string> value) {
  // The option is captured by reference and has to exist until the posted call runs, while the
  // value is copied.
  Post(disposer_, [this, &option, value] {
    lastError_.clear();
    // Closing comes first, so that Draw already paints nothing when the action runs. If the use
    // then fails, the message waits on the Options page until the console is opened again.
    if (option.ClosesConsole) SetOpen(false);
    try {
      option.Use(value);
    } catch (const std::exception& error) {
      lastError_ = Format("{0} failed: {1}", option.Name, std::string(error.what()));
      EngineLog::CurrentException();
    }
  });
}

}  // namespace lw
