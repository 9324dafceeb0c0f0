#pragma once

#include <cstddef>
#include <future>
#include <limits>
#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace lw {

class Renderer;
struct Bitmap;

// The game's window, which shows the stage. A headless one needs no display and is only good for screenshots.
class Window {
 public:
  // Throws IoError when there is no display. Makes `threadsBeside` background threads, to wait for work beside the
  // game while the renderer is made.
  explicit Window(const EngineOptions& options, std::size_t threadsBeside = 0);
  ~Window();

  // Passes on all that the player and the desktop have done since the last call.
  void HandleEvents();
  bool IsMinimised() const { return minimised_; }

  // Draws the frame, and gives whether it did: not before the renderer is made, which the others wait for, while the
  // game is busy, less often (see IsHeldBack), and not the loading screen's that the mine follows at once (see
  // IsLoadingFrameUnseen).
  bool ShowFrame();
  // Draw the frame without showing it, and give it or save it. Saving holds only a band of its rows at a time.
  Bitmap CaptureFrame();
  void SaveFrame(const std::string& file);

  // The two halves of ShowFrame: the game's, which turns the stage into batches, and SDL's, which draws them.
  void PrepareFrame();
  void PresentFrame();
  int DrawCalls();

 private:
  // The renderer as made on its own thread, with the atlas's first page, which the driver clears as it makes it.
  struct OpenedRenderer {
    SDL_Renderer* Target = nullptr;
    SDL_Texture* FirstPage = nullptr;
  };
  struct Video {
    explicit Video(bool headless);
    ~Video();
  };

  static std::future<OpenedRenderer> OpenRenderer(SDL_Window* window, bool headless);
  bool HasRenderer();
  bool IsHeldBack() const;
  bool IsLoadingFrameUnseen() const;
  void WorkOutFirstFrame();
  Renderer& AwaitRenderer();
  void TakeRenderer();
  void DrawUnshown();
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  Vec2 PixelSize() const;
  Vec2 ToPixels(int x, int y) const;
  void FitStage();

  Video video_;
  bool headless_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  // Both null while the renderer is being made.
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> target_;
  std::unique_ptr<Renderer> renderer_;
  std::future<OpenedRenderer> opening_;
  // The list of the frame before stays, for what the stage draws again as it was.
  DrawList drawList_;
  DrawList lastDrawList_;
  bool minimised_ = false;
  bool isShown_ = false;
  bool hasWorkedOutFirstFrame_ = false;
  bool hasShownIdleFrame_ = false;
  bool hasPreparedAddedBlend_ = false;
  // The pictures of the first frame, and of what it covers, read while the renderer was being made.
  SpritesReadAhead firstFrameAhead_;
  // On the clock of FramePacer.
  double lastShown_ = -std::numeric_limits<double>::infinity();
};

// A small window of its own with the text and a button that closes it, for what a player without a terminal has to
// read before the game ends. Returns once it is closed; false, at once, where none can be shown.
bool ShowNotice(const std::string& title, const std::string& text);

}  // namespace lw
