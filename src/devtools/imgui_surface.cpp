/*
 * Runs Dear ImGui on the engine's input and drawing. Feed only queues events; RunFrame applies as
 * many as one frame can take, lets the caller lay out, and renders into ImGui's own draw data,
 * which Draw turns into meshes. ImGui's calls work on its current context, so the methods rely on
 * that being the one made here.
 */
#include "devtools/imgui_surface.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/picture.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

class FontSheet final : public Picture {
 public:
  explicit FontSheet(ImFontAtlas& fonts) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fonts.GetTexDataAsRGBA32(&pixels, &width, &height);
    bitmap_ = Bitmap(width, height);
    // The pixels belong to the atlas, so they are copied. This needs Pixel to be four bytes in the
    // order red, green, blue, alpha.
    std::memcpy(static_cast<void*>(bitmap_.Pixels.data()), pixels, bitmap_.Pixels.size() * sizeof(Pixel));
  }

  Bitmap Load() const override { return bitmap_; }

 private:
  Bitmap bitmap_;
};

// ImGui's y runs down and the screen's up, so this leads both ways.
Vec2 Flipped(float x, float y) {
  return {x, Stage::Get().GetScreen().Size().Y - y};
}

MeshVertex ToMeshVertex(const ImDrawVert& vertex) {
  const ImVec4 tint = ImGui::ColorConvertU32ToFloat4(vertex.col);
  return {Flipped(vertex.pos.x, vertex.pos.y), {vertex.uv.x, 1 - vertex.uv.y}, {tint.x, tint.y, tint.z, tint.w}};
}

// Roomy enough for a finger.
void SetUpStyle(ImGuiStyle& style) {
  style.FramePadding = {8, 6};
  style.ItemSpacing = {6, 5};
  style.FrameRounding = 3;
  style.ScrollbarSize = 18;
  style.WindowBorderSize = 0;
}

}  // namespace

ImGuiSurface::ImGuiSurface() : context_(ImGui::CreateContext(), &ImGui::DestroyContext) {
  ImGuiIO& io = ImGui::GetIO();
  // Without a file name, ImGui keeps no window layout on disk.
  io.IniFilename = nullptr;
  // Each key becomes its own index into KeysDown, so ApplyPendingInput can use the ImGuiKey
  // directly.
  for (const ImGuiKey key : {ImGuiKey_Backspace, ImGuiKey_Enter}) io.KeyMap[key] = key;
  fontSheet_ = std::make_shared<FontSheet>(*io.Fonts);
  SetUpStyle(ImGui::GetStyle());
}

void ImGuiSurface::RunFrame(double seconds, const Action& layOut) {
  ImGuiIO& io = ImGui::GetIO();
  const Vec2 size = Stage::Get().GetScreen().Size();
  io.DisplaySize = {size.X, size.Y};
  // ImGui needs a step above zero, so a frame of 0 seconds counts as a millisecond.
  io.DeltaTime = std::max(static_cast<float>(seconds), 0.001f);
  ApplyPendingInput();
  ImGui::NewFrame();
  layOut();
  ImGui::Render();
}

// ImGui sees only the state at the start of a frame, so what follows a press, a release or a key waits for the next.
void ImGuiSurface::ApplyPendingInput() {
  ImGuiIO& io = ImGui::GetIO();
  for (const ImGuiKey key : {ImGuiKey_Backspace, ImGuiKey_Enter}) {
    // A key held in the last frame is let go, and that takes up this frame. Two Backspaces in the
    // queue thus need three frames: down, up, down.
    if (std::exchange(io.KeysDown[key], false)) return;
  }

  const auto moveMouse = [&io](Vec2 pixel) {
    const Vec2 point = Stage::Get().GetScreen().FromWindow(pixel);
    io.MousePos = {point.X, Flipped(point.X, point.Y).Y};
  };
  while (!pending_.empty()) {
    const InputEvent event = std::move(pending_.front());
    pending_.pop_front();
    switch (event.Kind) {
      case InputKind::Move: moveMouse(event.Position); break;
      case InputKind::Wheel: io.MouseWheel += event.Notches; break;
      case InputKind::Text: return io.AddInputCharactersUTF8(event.Text.c_str());
      case InputKind::Backspace: io.KeysDown[ImGuiKey_Backspace] = true; return;
      case InputKind::Enter: io.KeysDown[ImGuiKey_Enter] = true; return;
      case InputKind::Press:
      case InputKind::Release: io.MouseDown[0] = event.Kind == InputKind::Press; return moveMouse(event.Position);
      default: break;
    }
  }
}

void ImGuiSurface::Draw(DrawList& list) const {
  const ImDrawData* frame = ImGui::GetDrawData();
  // There is no draw data before the first frame is rendered.
  if (!frame) return;
  list.SetView(Stage::Get().GetScreen().ToWindow());
  for (const ImDrawList* layer : std::span(frame->CmdLists, frame->CmdListsCount)) {
    std::vector<MeshVertex> vertices;
    std::ranges::transform(layer->VtxBuffer, std::back_inserter(vertices), ToMeshVertex);
    for (const ImDrawCmd& command : layer->CmdBuffer) {
      const ImVec4 clip = command.ClipRect;
      const ImDrawIdx* first = layer->IdxBuffer.Data + command.IdxOffset;
      // Turning y over swaps top and bottom, so the lower left corner comes from clip.x and
      // clip.w. With a height of 1000, a clip of (10, 20, 110, 220) gives (10, 780) to (110, 980).
      list.SetPlacement({}, Rect{Flipped(clip.x, clip.w), Flipped(clip.z, clip.y)});
      list.DrawPicture(fontSheet_, vertices, std::vector<int>(first, first + command.ElemCount));
    }
  }
}

}  // namespace lw
