#include "engine/runtime/window.h"

#include <SDL.h>

#include <chrono>
#include <initializer_list>
#include <ranges>
#include <utility>
#include <vector>

#include "engine/assets/picture.h"
#include "engine/assets/sprite.h"
#include "engine/core/background.h"
#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/platform/desktop.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/runtime/app_events.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/runtime/input.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

constexpr const char* IconSprite = "ui/app_icon";
constexpr const char* SurroundSprite = "ui/surround";
constexpr const char* SurroundEdgeSprite = "ui/surround_edge";
// Read ahead for the first frame and what it covers: more than the game's first screen shows, backdrops aside.
constexpr long MostPixelsReadAhead = 6L << 20;

[[noreturn]] void FailToOpenWindow(const std::string& reason) {
  throw IoError("Cannot open a window: " + reason);
}

SDL_Window* CreateSdlWindow(const EngineOptions& options) {
  int width = options.Width;
  int height = options.Height;
  SDL_Rect desktop{};
  if (!options.Headless && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    // Leaves room for the title bar on a small screen.
    height = std::min(height, desktop.h * 92 / 100);
    width = options.Width * height / options.Height;
  }
  // Hidden until its first frame. SDL may close it and open another for its renderer; not made for OpenGL at once,
  // since that would start the graphics driver here, and not on the renderer's thread.
  const Uint32 flags = SDL_WINDOW_HIDDEN | (options.Headless ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Window* window =
      SDL_CreateWindow("Lodeworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) FailToOpenWindow(SDL_GetError());
  if (!options.Headless) {
    SDL_SetWindowMinimumSize(window, 180, 320);
    float dotsPerInch = 0;
    if (SDL_GetDisplayDPI(0, &dotsPerInch, nullptr, nullptr) == 0 && dotsPerInch > 0)
      Platform::Get().DotsPerInch = dotsPerInch;
  }
  return window;
}

SDL_Renderer* CreateSdlRenderer(SDL_Window* window, bool headless) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, headless ? 0 : SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) FailToOpenWindow(SDL_GetError());
  return renderer;
}

// A driver prepares each way of drawing at its first use, which takes a software one some 3 to 5 ms a way: the
// renderer draws a clear and textured triangles, blended or added. Only the first frames' ways are prepared
// before them, and the added blend, which no loading screen or mine shows at first, after the first playable frame.
// Drawn into a corner with a clear texture, each leaves the target as it was. The texture's sides are not powers of
// two, as the atlas's pages' are not: a software driver prepares a way of drawing for each kind of texture.
void PrepareDrawing(SDL_Renderer* renderer, std::initializer_list<SDL_BlendMode> modes) {
  constexpr int Side = 3;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, Side, Side);
  if (!texture) return;
  constexpr Uint32 clear[Side * Side] = {};
  SDL_UpdateTexture(texture, nullptr, clear, Side * sizeof clear[0]);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  constexpr SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex corners[] = {{{0, 0}, white, {0, 0}}, {{1, 0}, white, {1, 0}}, {{0, 1}, white, {0, 1}}};
  for (const SDL_BlendMode mode : modes) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_RenderGeometry(renderer, texture, corners, std::size(corners), nullptr, 0);
  }
  // The driver prepares a way as it is handed the drawing: nothing need wait for the drawing itself.
  SDL_RenderFlush(renderer);
  SDL_DestroyTexture(texture);
}

void PrepareFirstFramesDrawing(SDL_Renderer* renderer) {
  SDL_RenderClear(renderer);
  PrepareDrawing(renderer, {SDL_BLENDMODE_BLEND});
}

// Has the driver begin drawing what it was given, rather than when the frame is presented, so that this thread can go
// on beside it.
void StartDrawing(SDL_Renderer* renderer) {
  SDL_RenderFlush(renderer);
  using Flush = void (*)();
  static const auto flush = reinterpret_cast<Flush>(SDL_GL_GetProcAddress("glFlush"));
  if (flush && SDL_GL_GetCurrentContext()) flush();
}

void SetIcon(SDL_Window* window) {
  Bitmap icon = Sprite::Named(IconSprite).PictureFor(1, false)->Load();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Pixels.data(), icon.Width, icon.Height, 32,
                                                            icon.Width * int{sizeof(Pixel)}, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Papers what a wide window has to spare on either side of the play area.
void DrawSurround(DrawList& list, const Screen& screen) {
  const float spare = -screen.FromWindow({0, 0}).X;
  if (spare <= 0) return;
  const Sprite paper = Sprite::Named(SurroundSprite);
  const Sprite edge = Sprite::Named(SurroundEdgeSprite);
  const float height = screen.Size().Y;
  // The left side is the right one, mirrored.
  for (const Transform& side : {Transform::From({Screen::Width, 0}, 0, {1, 1}), Transform::From({}, 0, {-1, 1})}) {
    list.SetPlacement(side);
    list.DrawTiled(paper, {{0, 0}, {spare + 1, height}});
    list.DrawSprite(edge, {{0, 0}, {edge.Size().X, height}});
  }
}

void HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (code == SDLK_BACKSPACE) SendInput({.Kind = InputKind::Backspace});
  if (key.repeat) return;
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) SendInput({.Kind = InputKind::Back});
  if (code == SDLK_RETURN || code == SDLK_KP_ENTER) SendInput({.Kind = InputKind::Enter});
  if (code == SDLK_F1) SendInput({.Kind = InputKind::ConsoleKey});
  if (code == SDLK_v && (key.keysym.mod & KMOD_CTRL)) SendInput({.Kind = InputKind::Text, .Text = Clipboard::Text()});
}

}  // namespace

// Making the renderer starts the graphics driver, which takes a software one some 70 ms: it is made, and its drawing
// prepared, on a thread of its own while the game builds. Its context is current on that thread, which lets go of it
// for the game's thread to take when it first draws. The thread starts only once the video is up, since that may start
// a process, and a fork while another thread allocates can leave the child waiting on a lock forever. It is not one of
// the background threads, which outlast the window: the driver keeps storage on the thread that it ran on, whose
// cleanup must run while the driver is still loaded, as it does when this thread ends with the work.
std::future<Window::OpenedRenderer> Window::OpenRenderer(SDL_Window* window, bool headless) {
  return std::async(std::launch::async, [window, headless] {
    // SDL keeps the thread's current context and errors in storage of its own, which only its own threads free.
    struct StorageCleanup {
      ~StorageCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    OpenedRenderer opened{CreateSdlRenderer(window, headless)};
    // A headless window is drawn as soon as it is made, with nothing to prepare beside.
    if (!headless) {
      PrepareFirstFramesDrawing(opened.Target);
      opened.FirstPage = TextureAtlas::MakePage(opened.Target, TextureAtlas::PageWidth, TextureAtlas::PageHeight);
    }
    if (SDL_GL_GetCurrentContext()) SDL_GL_MakeCurrent(window, nullptr);
    return opened;
  });
}

Window::Video::Video(bool headless) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // An idle game is left open beside other work: the desktop keeps its compositor and its screen saver.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Tinted textures need no shaders, and compiling SDL's would take some 30 ms and 12 MB.
  SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
  if (headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    // Left to itself, SDL would settle for a driver that shows nothing.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) FailToOpenWindow("there is no display");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    FailToOpenWindow(std::string("the display cannot be reached (") + SDL_GetError() + ")");
  }
  // Sprites are drawn in order, back to front, so a depth buffer would only take the window's size in memory again.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

Window::Video::~Video() {
  SDL_Quit();
}

// The background threads are made once the video is up, and before the renderer's thread loads the driver. Making a
// thread waits for the dynamic loader, which the driver holds for tens of milliseconds as it loads. And with another
// thread running, the C library locks each file at each character read: the X input method's reading of its compose
// table, most of the video's starting, took a third longer. Nor does a thread then run as the video starts a process.
Window::Window(const EngineOptions& options, std::size_t threadsBeside)
    : video_(options.Headless),
      headless_(options.Headless),
      window_(CreateSdlWindow(options), SDL_DestroyWindow),
      target_(nullptr, SDL_DestroyRenderer) {
  BackgroundThreads::Get().Reserve(threadsBeside);
  opening_ = OpenRenderer(window_.get(), options.Headless);
  AppEvents::Get().SetAwaitsFirstFrame(!headless_);
  AppEvents::Get().SetFirstFrameBuilt(false);
  // Read while the renderer is being made, which the icon waits for.
  if (!headless_) Sprite::Named(IconSprite).ReadBeforeShowing(1);
}

Window::~Window() {
  AppEvents::Get().SetAwaitsFirstFrame(false);
  // A start that failed while the renderer was being made leaves it to go here.
  if (!opening_.valid()) return;
  try {
    SDL_DestroyRenderer(opening_.get().Target);
  } catch (const IoError&) {
  }
}

// A headless window is made when it is first needed, and so waits for its renderer.
bool Window::HasRenderer() {
  const auto isMade = [this] { return opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
  if (opening_.valid() && (headless_ || isMade())) TakeRenderer();
  return renderer_ != nullptr;
}

Renderer& Window::AwaitRenderer() {
  if (opening_.valid()) TakeRenderer();
  return *renderer_;
}

// Throws the renderer's failure, if it had one.
void Window::TakeRenderer() {
  const OpenedRenderer opened = opening_.get();
  target_.reset(opened.Target);
  renderer_ = std::make_unique<Renderer>(target_.get(), opened.FirstPage);
  if (!headless_) SetIcon(window_.get());
  FitStage();
}

// The window hears nothing before it has its renderer, and stays hidden until its first frame.
void Window::HandleEvents() {
  if (!HasRenderer()) return;
  for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return AppEvents::Get().RequestQuit();
    case SDL_WINDOWEVENT: return HandleWindowEvent(event.window.event);
    case SDL_APP_LOWMEMORY: renderer_->ReleaseTextures(); return AppEvents::Get().RaiseLowMemory();
    case SDL_RENDER_DEVICE_RESET: return renderer_->ReleaseTextures();
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return SendInput({event.button.state == SDL_PRESSED ? InputKind::Press : InputKind::Release,
                        ToPixels(event.button.x, event.button.y)});
    case SDL_MOUSEMOTION: return SendInput({InputKind::Move, ToPixels(event.motion.x, event.motion.y)});
    case SDL_MOUSEWHEEL: return SendInput({.Kind = InputKind::Wheel, .Notches = event.wheel.preciseY});
    case SDL_TEXTINPUT: return SendInput({.Kind = InputKind::Text, .Text = event.text.text});
    case SDL_KEYDOWN: return HandleKey(event.key);
  }
}

void Window::HandleWindowEvent(int kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: return FitStage();
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; return;
  }
}

Vec2 Window::PixelSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(target_.get(), &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

// On a dense display the mouse counts in larger units than pixels.
Vec2 Window::ToPixels(int x, int y) const {
  int width = 1;
  SDL_GetWindowSize(window_.get(), &width, nullptr);
  return Vec2{static_cast<float>(x), static_cast<float>(y)} * (PixelSize().X / static_cast<float>(width));
}

void Window::FitStage() {
  const Vec2 size = PixelSize();
  Stage::Get().SetWindowSize(static_cast<int>(size.X), static_cast<int>(size.Y));
}

void Window::PrepareFrame() {
  Renderer& renderer = AwaitRenderer();
  std::swap(drawList_, lastDrawList_);
  drawList_.Clear();
  Stage::Get().Draw(drawList_, &lastDrawList_);
  DrawSurround(drawList_, Stage::Get().GetScreen());
  if (IOverlay* overlay = CurrentOverlay()) overlay->Draw(drawList_, PixelSize());
  renderer.Prepare(drawList_);
  if (Stage::Get().TakeLetGoOfUnshownPictures()) renderer.LetGoOfUnshownPictures();
  // The playable frame has taken what it shows of them; the rest waited behind the loading screen for nothing.
  if (firstFrameAhead_.Count() > 0 && !AppEvents::Get().IsBusy()) firstFrameAhead_ = {};
}

// Once the game has built its first frame, and the renderer is still being made, the frame is worked out as drawing it
// would, once: its labels are laid out, and its pictures, and those that it covers for the frames after it, read
// beside. Drawing it then need not wait for them, nor drawing the game's first frame after the loading screen. The
// list counts as the last drawn, so the next frame copies what did not change from it.
void Window::WorkOutFirstFrame() {
  const AppEvents& events = AppEvents::Get();
  if (hasWorkedOutFirstFrame_ || !events.AwaitsFirstFrame() || !events.IsFirstFrameBuilt()) return;
  hasWorkedOutFirstFrame_ = true;
  std::swap(drawList_, lastDrawList_);
  drawList_.Clear();
  Stage::Get().Draw(drawList_, &lastDrawList_);
  // What lies in front is drawn first.
  std::vector<const Picture*> pictures;
  for (const DrawList::Polygon& polygon : drawList_.Polygons() | std::views::reverse) {
    if (pictures.empty() || pictures.back() != polygon.Source) pictures.push_back(polygon.Source);
  }
  firstFrameAhead_ = SpritesReadAhead(pictures, MostPixelsReadAhead);
}

void Window::PresentFrame() {
  AwaitRenderer().Submit();
  // The added blend is prepared with the frame after the first that the game was not busy in, the first playable one,
  // and while the driver draws it, over which it draws nothing.
  const bool isIdle = !AppEvents::Get().IsBusy();
  if (!headless_ && isIdle && hasShownIdleFrame_ && !hasPreparedAddedBlend_) {
    hasPreparedAddedBlend_ = true;
    StartDrawing(target_.get());
    PrepareDrawing(target_.get(), {SDL_BLENDMODE_ADD});
  }
  hasShownIdleFrame_ = hasShownIdleFrame_ || isIdle;
  if (!headless_ && !std::exchange(isShown_, true)) SDL_ShowWindow(window_.get());
  SDL_RenderPresent(target_.get());
  lastShown_ = FramePacer::Uptime();
}

int Window::DrawCalls() {
  return AwaitRenderer().LastFrame().DrawCalls;
}

// While the game is busy, a frame is drawn only once a whole frame's time has passed since the last: the screen would
// show no more, and the time is the work's.
bool Window::IsHeldBack() const {
  const AppEvents& events = AppEvents::Get();
  return events.IsBusy() && FramePacer::Uptime() - lastShown_ < 1.0 / events.TargetFrameRate();
}

// A build whose first frame was worked out before the renderer came waits only for the loading screen's frame to
// store its pictures in the atlas ahead of the mine's, whose frame follows at once: drawing and presenting the loading
// screen would keep the mine back for a frame that nobody sees.
bool Window::IsLoadingFrameUnseen() const {
  const AppEvents& events = AppEvents::Get();
  return hasWorkedOutFirstFrame_ && events.AwaitsFirstFrame() && events.IsFirstFrameBuilt();
}

bool Window::ShowFrame() {
  if (!HasRenderer()) {
    WorkOutFirstFrame();
    // With its first frame worked out, the game has nothing to do but wait: it waits for the renderer a frame's time
    // at most, rather than taking a processor from the driver that makes it.
    if (hasWorkedOutFirstFrame_)
      opening_.wait_for(std::chrono::milliseconds(1000 / AppEvents::Get().TargetFrameRate()));
    return false;
  }
  if (IsHeldBack()) return false;
  Guarded([this] { PrepareFrame(); });
  const bool isSeen = !IsLoadingFrameUnseen();
  if (isSeen) PresentFrame();
  AppEvents::Get().SetAwaitsFirstFrame(false);
  return isSeen;
}

Bitmap Window::CaptureFrame() {
  DrawUnshown();
  return renderer_->ReadPixels();
}

void Window::SaveFrame(const std::string& file) {
  DrawUnshown();
  const Vec2 size = PixelSize();
  PngWriter png(file, static_cast<int>(size.X), static_cast<int>(size.Y));
  renderer_->ReadPixels([&png](const Bitmap& rows) { png.Write(rows); });
  png.Finish();
}

void Window::DrawUnshown() {
  PrepareFrame();
  AwaitRenderer().Submit();
}

bool ShowNotice(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace lw
