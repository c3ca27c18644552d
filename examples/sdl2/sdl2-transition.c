/* sdl2-transition: plays a transition between two pictures in an SDL2 window of its own, with
 * its own event loop and renderer, on its own clock through the library's player. Each frame
 * is composed into a buffer that keeps the previous one, and only the rectangles that changed
 * are uploaded into the streaming texture.
 *
 *   sdl2-transition FROM.bmp TO.bmp [EFFECT [DURATION_MS [EASING]]]
 *
 * Pictures of one size; the last frame stays until the window is closed. For tests:
 * OMBRIX_EXAMPLE_STEP_MS=N makes the clock advance N ms a frame instead of following the real one,
 * and OMBRIX_EXAMPLE_DUMP=MS:FILE[,MS:FILE...] writes what the renderer shows at those times as BMP
 * files, then ends after the last. */
#include <ombrix/ombrix.h>

#include <SDL.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A picture as B, G, R, A rows of its own (SDL's ARGB8888 on a little-endian machine). */
static SDL_Surface* load_picture(const char* path) {
    SDL_Surface *loaded = SDL_LoadBMP(path), *picture;
    if (!loaded) {
        fprintf(stderr, "sdl2-transition: %s: %s\n", path, SDL_GetError());
        return NULL;
    }
    picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return picture;
}

static ombrix_image image_of(SDL_Surface* s) {
    ombrix_image image;
    image.pixels = (unsigned char*)s->pixels;
    image.width = s->w;
    image.height = s->h;
    image.stride = s->pitch;
    return image;
}

/* Writes what the renderer shows as a BMP file. */
static int dump(SDL_Renderer* renderer, int width, int height, const char* path) {
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
    int ok = shown &&
             SDL_RenderReadPixels(renderer, NULL, SDL_PIXELFORMAT_ARGB8888, shown->pixels,
                                  shown->pitch) == 0 &&
             SDL_SaveBMP(shown, path) == 0;
    SDL_FreeSurface(shown);
    return ok ? 0 : -1;
}

int main(int argc, char** argv) {
    const char* effect = argc > 3 ? argv[3] : "WipeLeftRoll";
    double duration = argc > 4 ? atof(argv[4]) : 1500;
    const char* easing = argc > 5 ? argv[5] : "ease-in-out";
    const char* step_text = getenv("OMBRIX_EXAMPLE_STEP_MS");
    const char* dumps = getenv("OMBRIX_EXAMPLE_DUMP");
    double step = step_text ? atof(step_text) : 0, now = 0;
    SDL_Surface *from = NULL, *to = NULL, *frame = NULL;
    SDL_Window* window = NULL;
    SDL_Renderer* renderer = NULL;
    SDL_Texture* texture = NULL;
    ombrix_transition* t = NULL;
    ombrix_player* player = NULL;
    ombrix_image from_image, to_image, frame_image;
    int status = 1, running = 1, first = 1, shown_end = 0, i, count;
    Uint64 start;

    if (argc < 3 || argc > 6) {
        fprintf(stderr, "usage: sdl2-transition FROM.bmp TO.bmp [EFFECT [DURATION_MS [EASING]]]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "sdl2-transition: %s\n", SDL_GetError());
        return 1;
    }
    from = load_picture(argv[1]);
    to = load_picture(argv[2]);
    if (!from || !to) goto done;
    frame = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
    t = ombrix_transition_new(effect, from->w, from->h, 5);
    player = ombrix_player_new(duration, easing);
    if (!frame || !t || !player) {
        fprintf(stderr, "sdl2-transition: %s\n", frame ? ombrix_last_error() : SDL_GetError());
        goto done;
    }
    window = SDL_CreateWindow("Ombrix in SDL2", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              from->w, from->h, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, from->w, from->h)
                       : NULL;
    if (!texture) {
        fprintf(stderr, "sdl2-transition: %s\n", SDL_GetError());
        goto done;
    }
    from_image = image_of(from);
    to_image = image_of(to);
    frame_image = image_of(frame);

    start = SDL_GetTicks64();
    ombrix_player_start(player, 0);
    while (running) {
        SDL_Event event;
        int playing;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = 0;
        now = step > 0 ? now : (double)(SDL_GetTicks64() - start);
        playing = ombrix_player_advance(player, now) == 1;
        if (playing || !shown_end) {
            /* The first frame is composed whole; after it, only what changes, and only that
             * goes into the texture. */
            if ((first ? ombrix_transition_render(t, ombrix_player_progress(player), &from_image,
                                                  &to_image, &frame_image)
                       : ombrix_transition_update(t, ombrix_player_progress(player), &from_image,
                                                  &to_image, &frame_image)) != 0) {
                fprintf(stderr, "sdl2-transition: %s\n", ombrix_last_error());
                goto done;
            }
            count = ombrix_transition_changed_count(t);
            for (i = 0; i < count; ++i) {
                ombrix_rect r;
                SDL_Rect rect;
                ombrix_transition_changed_rect(t, i, &r);
                rect.x = r.x;
                rect.y = r.y;
                rect.w = r.width;
                rect.h = r.height;
                SDL_UpdateTexture(texture, &rect,
                                  (Uint8*)frame->pixels + (size_t)r.y * (size_t)frame->pitch +
                                      4 * (size_t)r.x,
                                  frame->pitch);
            }
            first = 0;
            shown_end = !playing;
        }
        SDL_RenderCopy(renderer, texture, NULL, NULL);
        /* The test's times, each written once the frame of that time is drawn. */
        while (dumps && *dumps) {
            char path[1024];
            double at;
            int used = 0;
            if (sscanf(dumps, "%lf:%1023[^,]%n", &at, path, &used) != 2) {
                fprintf(stderr, "sdl2-transition: OMBRIX_EXAMPLE_DUMP is MS:FILE[,MS:FILE...]\n");
                goto done;
            }
            if (at > now) break;
            if (dump(renderer, from->w, from->h, path) != 0) {
                fprintf(stderr, "sdl2-transition: cannot write %s: %s\n", path, SDL_GetError());
                goto done;
            }
            dumps += used;
            if (*dumps == ',') ++dumps;
            if (!*dumps) running = 0;
        }
        SDL_RenderPresent(renderer);
        if (step > 0)
            now += step;
        else if (playing)
            SDL_Delay(10);
        else if (!dumps && running && SDL_WaitEvent(&event) && event.type == SDL_QUIT)
            running = 0; /* the last frame stays until the window is closed */
    }
    status = 0;
done:
    ombrix_player_free(player);
    ombrix_transition_free(t);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    SDL_Quit();
    return status;
}
