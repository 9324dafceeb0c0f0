#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace lw {

class Renderer;
struct Bitmap;

// The game's window, which shows the stage. A headless one needs no display and is only good for screenshots.
class Window {
 public:
  // Throws IoError when there is no display.
  explicit Window(const EngineOptions& options);
  ~Window();

  // Passes on all that the player and the desktop have done since the last call.
  void HandleEvents();
  bool IsMinimised() const { return minimised_; }

  // Draws the frame, and gives whether it did. While the game is busy, a frame is drawn only once a whole frame's time
  // has passed since the last was shown: the screen would show no more, and the time is the work's.
  bool ShowFrame();
  // Draw the frame without showing it, and give it or save it. Saving holds only a band of its rows at a time.
  Bitmap CaptureFrame();
  void SaveFrame(const std::string& file);

  // The two halves of ShowFrame: the game's, which turns the stage into batches, and SDL's, which draws them.
  void PrepareFrame();
  void PresentFrame();
  int DrawCalls() const;

 private:
  struct Video {
    explicit Video(bool headless);
    ~Video();
  };

  void DrawUnshown();
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(int kind);
  Vec2 PixelSize() const;
  Vec2 ToPixels(int x, int y) const;
  void FitStage();

  Video video_;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> target_;
  std::unique_ptr<Renderer> renderer_;
  // The list of the frame before stays, for what the stage draws again as it was.
  DrawList drawList_;
  DrawList lastDrawList_;
  bool minimised_ = false;
  // On the clock of FramePacer.
  double lastShown_ = -std::numeric_limits<double>::infinity();
};

}  // namespace lw
