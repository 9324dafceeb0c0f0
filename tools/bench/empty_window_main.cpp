#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// What the game's screenshots do to a frame: draw textured quads, then read the frame back a band of rows at a time.
bool DrawAndRead(SDL_Renderer* renderer, SDL_Texture* texture, int frames) {
  constexpr int BandRows = 64;
  std::vector<Uint32> band(static_cast<std::size_t>(Width) * BandRows);
  for (int frame = 0; frame < frames; ++frame) {
    SDL_RenderClear(renderer);
    for (int tile = 0; tile < 40; ++tile) {
      const SDL_Rect place{tile * 37 % Width, tile * 91 % Height, 128, 128};
      SDL_RenderCopy(renderer, texture, nullptr, &place);
    }
    for (int top = 0; top < Height; top += BandRows) {
      const SDL_Rect area{0, top, Width, std::min(BandRows, Height - top)};
      if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, band.data(), Width * 4) != 0) return false;
    }
  }
  return true;
}

SDL_Texture* CheckeredTexture(SDL_Renderer* renderer) {
  constexpr int Side = 256;
  std::vector<Uint32> pixels(Side * Side);
  for (int at = 0; at < Side * Side; ++at) pixels[at] = (at / 16 + at / Side / 16) % 2 ? 0xff3060c0 : 0x80e0a020;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, Side, Side);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), Side * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
}

void PrintHeap() {
  const struct mallinfo2 heap = mallinfo2();
  std::printf("heap %.1f\n", static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6);
}

// The game's headless runs open their window for the first screenshot, so without one there is none to measure. The
// process lingers a little, for whoever watches its memory to see it before it ends.
int WithoutWindow() {
  std::puts("ready");
  PrintHeap();
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}

}  // namespace

// Opens a window of the game's size, and prints a line once it shows an empty frame. `shots N` draws N textured frames
// and reads each back as a screenshot does, as the game's headless runs do, then prints the heap in use as playtest's
// `heap` does: the floor of the game's memory. `shots 0` opens no window at all, as those runs do without screenshots.
int main(int argc, char** argv) {
  const bool shots = argc == 3 && std::strcmp(argv[1], "shots") == 0;
  if (shots && std::atoi(argv[2]) == 0) return WithoutWindow();
  if (shots) {
    // As the game sets up its headless window.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_Window* window = SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                                        shots ? SDL_WINDOW_HIDDEN : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return 1;
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::puts("ready");
  std::fflush(stdout);
  if (shots) {
    SDL_Texture* texture = CheckeredTexture(renderer);
    if (!texture || !DrawAndRead(renderer, texture, std::atoi(argv[2]))) return 1;
    PrintHeap();
  }
  SDL_Quit();
}
