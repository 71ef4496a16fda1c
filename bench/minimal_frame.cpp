// The least an SDL2 program does to show one frame, the yardstick for the game's start-up:
//   korvane-minimal-frame window            opens a 1280x720 window, presents one cleared
//                                           frame with the renderer the game asks for, exits
//   korvane-minimal-frame offscreen FILE    draws one cleared 1280x720 frame with the
//                                           software renderer and writes it as a PNG, exits
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstring>

namespace {

// One frame of the game's letterbox colour.
void PresentClearedFrame(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 12, 16, 28, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

int Window() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no window renderer: %s\n", SDL_GetError());
        return 1;
    }
    PresentClearedFrame(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

int Offscreen(const char* file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    PresentClearedFrame(renderer);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface->w);
    image.height = static_cast<png_uint_32>(surface->h);
    image.format = PNG_FORMAT_RGBA;
    const int written = png_image_write_to_file(&image, file, 0, surface->pixels, surface->pitch, nullptr);
    if (!written) std::fprintf(stderr, "cannot write %s: %s\n", file, image.message);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "window") == 0) return Window();
    if (argc == 3 && std::strcmp(argv[1], "offscreen") == 0) return Offscreen(argv[2]);
    std::fprintf(stderr, "usage: %s window | offscreen FILE\n", argv[0]);
    return 2;
}
