#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/draw_list.h"
#include "engine/world.h"
#include "platform/sdl/assets.h"
#include "platform/sdl/frame_change.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/input_collector.h"
#include "platform/sdl/png_file.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/sound_player.h"

namespace qv {

namespace {

struct WindowCloser {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererCloser {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvel: %s\n", message.c_str());
    return 1;
}

// Whether the place's middle lies on a display, so that a window opened there can be seen and
// grabbed; a display unplugged since leaves the window nowhere.
bool OnADisplay(const WindowPlace& place) {
    const SDL_Point middle{place.x + place.width / 2, place.y + place.height / 2};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

// The asked size, shrunk (keeping its shape) to fit the display's usable area.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double fit = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    width = std::max(1, static_cast<int>(width * fit));
    height = std::max(1, static_cast<int>(height * fit));
}

SDL_Renderer* OpenRenderer(SDL_Window* window, bool vsync) {
    const Uint32 pacing = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | pacing)) return renderer;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

PointerScale Measure(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0) pw = ww, ph = wh;
    return {static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(pw), static_cast<float>(ph)};
}

// Full screen at the desktop's own resolution, so that switching is quick and the game's fit
// follows as it does for any resize.
void ToggleFullscreen(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The game's icon, as the page's (assets/icon.png); SDL's own stays when it cannot be read.
void SetIcon(SDL_Window* window, const std::string& assetsDir) {
    RgbaImage icon;
    std::string error;
    if (!ReadPng(assetsDir + "/icon.png", icon, error)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

bool Shown(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

// The game may ask that the screen never dims (-1); otherwise the system decides.
void ApplySleepTimeout(int sleepTimeout, int& applied) {
    if (sleepTimeout == applied) return;
    applied = sleepTimeout;
    if (sleepTimeout == -1)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

class GameWindow {
public:
    GameWindow(World& world, const WindowOptions& options, SDL_Window* window, SDL_Renderer* renderer,
               FrameRenderer& frame)
        : world_(world), options_(options), window_(window), renderer_(renderer), frame_(frame),
          pacer_(DisplayInterval(window)), sound_(options.sounds) {}

    ~GameWindow() {
        for (SDL_Cursor* cursor : {handCursor_, arrowCursor_})
            if (cursor) SDL_FreeCursor(cursor);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Where the window stands now, or last stood as a plain window.
    const WindowPlace& place() const { return place_; }

    void Run() {
        KeepPlace();
        int sleepTimeout = 0;
        for (int frame = 1; PollEvents(); ++frame) {
            const PointerScale scale = Measure(window_, renderer_);
            // A minimised window can report no size; the game keeps the last one.
            if (scale.pixelWidth > 0 && scale.pixelHeight > 0)
                world_.SetScreenSize(scale.pixelWidth, scale.pixelHeight);
            input_.CopyTo(world_.input());
            ApplySleepTimeout(world_.input().sleepTimeout, sleepTimeout);
            if (options_.beforeStep) options_.beforeStep(world_);
            world_.Step(pacer_.BeginFrame());
            sound_.Play(world_.feedback());
            input_.FollowTextField(world_.input().textField, scale);
            if (world_.input().quitRequested) return;
            ShowPointer();
            if (Shown(window_)) DrawIfChanged();
            if (options_.maxFrames > 0 && frame >= options_.maxFrames) return;
            pacer_.EndFrame();
        }
    }

private:
    // The window keeps its last picture while the game shows the same one: nothing is drawn or
    // presented again until the picture changes or the window asks for it (exposed, resized).
    void DrawIfChanged() {
        DrawList list = BuildDrawList(world_);
        if (!redraw_ && SameFrame(list, shown_)) return;
        frame_.Draw(list);
        SDL_RenderPresent(renderer_);
        shown_ = std::move(list);
        redraw_ = false;
    }

    // False once the window is to close; the game is told so as if it had asked to quit.
    bool PollEvents() {
        const PointerScale scale = Measure(window_, renderer_);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input_.Handle(event, scale);
            if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) frame_.DropTextures();
            // Shown, exposed, resized, restored: whatever the window showed may be gone.
            if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_DEVICE_RESET ||
                event.type == SDL_RENDER_TARGETS_RESET)
                redraw_ = true;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                pacer_.SetInterval(DisplayInterval(window_));
            if (event.type == SDL_WINDOWEVENT) KeepPlace();
        }
        if (input_.TakeFullscreenToggles() % 2) ToggleFullscreen(window_);
        if (input_.quit()) world_.input().quitRequested = true;
        return !input_.quit();
    }

    // A hand over what a click would act on, the arrow elsewhere; set only when it changes.
    void ShowPointer() {
        if (!options_.clickable) return;
        const bool mouseInside = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS) != 0;
        const bool hand = mouseInside && options_.clickable(world_, world_.input().mousePosition);
        if (hand == hand_) return;
        hand_ = hand;
        SDL_Cursor*& cursor = hand ? handCursor_ : arrowCursor_;
        if (!cursor) cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
        if (cursor) SDL_SetCursor(cursor);
    }

    void KeepPlace() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return;
        SDL_GetWindowPosition(window_, &place_.x, &place_.y);
        SDL_GetWindowSize(window_, &place_.width, &place_.height);
    }

    World& world_;
    const WindowOptions& options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    FrameRenderer& frame_;
    FramePacer pacer_;
    InputCollector input_;
    SoundPlayer sound_;
    DrawList shown_;       // the picture the window shows
    bool redraw_ = true;
    WindowPlace place_;
    bool hand_ = false;
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
};

}  // namespace

int RunWindow(World& world, const WindowOptions& options) {
    return RunWindow([&world] { return &world; }, options);
}

int RunWindow(const std::function<World*()>& makeWorld, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // A click that brings the window forward is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SdlSession session(SDL_INIT_VIDEO);
    if (!session.ok()) return Fail(session.error());
    int width = std::max(1, options.width), height = std::max(1, options.height);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.place && options.place->width > 0 && options.place->height > 0 && OnADisplay(*options.place)) {
        x = options.place->x;
        y = options.place->y;
        width = options.place->width;
        height = options.place->height;
    }
    FitToDisplay(width, height);
    std::unique_ptr<SDL_Window, WindowCloser> window(SDL_CreateWindow(
        options.title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), options.minWidth, options.minHeight);
    SetIcon(window.get(), FindAssetsDir(options.assetsDir));
    std::unique_ptr<SDL_Renderer, RendererCloser> renderer(OpenRenderer(window.get(), options.vsync));
    if (!renderer) return Fail(std::string("cannot draw in the window: ") + SDL_GetError());
    FrameRenderer frame(renderer.get(), FindAssetsDir(options.assetsDir));
    if (!frame.ok()) return Fail(frame.error());
    World* world = makeWorld();
    if (!world) return 1;
    GameWindow game(*world, options, window.get(), renderer.get(), frame);
    game.Run();
    if (options.placeKept && game.place().width > 0) options.placeKept(game.place());
    return 0;
}

}  // namespace qv
