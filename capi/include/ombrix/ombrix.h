/* ombrix.h: animated transitions between two pictures, as a C interface (libombrix.so.1).
 *
 * A transition goes from one picture to another of the same size: frame 0 (progress 0) is the
 * "from" picture, the last frame (progress 1) the "to" picture. Frames are rendered into the
 * caller's buffer; the library keeps no clock and starts no thread. A player maps the caller's
 * clock through an easing curve onto a progress. The picture an effect brings on (or takes
 * off) is composited over the other by its alpha, as the component shows it: the last frame of
 * a View or Wipe effect is to over from, the first of a Hide effect from over to (for opaque
 * pictures, to and from themselves).
 *
 * Every function that can fail returns -1 or NULL (NaN for a double) and leaves a text in
 * ombrix_last_error(), which belongs to the calling thread. Distinct transitions and players
 * may be used on distinct threads at once; one of them is not to be used by two threads at
 * the same time.
 *
 * Valid C99 and C++11 or later. */
#ifndef OMBRIX_OMBRIX_H
#define OMBRIX_OMBRIX_H

#if defined(OMBRIX_BUILDING_LIBRARY) && defined(__GNUC__)
#define OMBRIX_API __attribute__((visibility("default")))
#else
#define OMBRIX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Rows of 4-byte pixels, bytes B, G, R, A in memory, straight alpha; stride in bytes,
 * >= 4 * width. */
typedef struct ombrix_image {
    unsigned char* pixels;
    int width, height, stride;
} ombrix_image;

/* A rectangle of pixels: x, y of its top left corner, its width and height. */
typedef struct ombrix_rect {
    int x, y, width, height;
} ombrix_rect;

typedef struct ombrix_transition ombrix_transition;
typedef struct ombrix_player ombrix_player;

/* The effects, by index; NULL outside 0..count-1. Names are compared without regard to
 * case. */
OMBRIX_API int ombrix_effect_count(void);
OMBRIX_API const char* ombrix_effect_name(int index);

/* A transition of the named effect over pictures of width x height; rate: percent per frame,
 * 1..100, as the component's EffectRate. NULL on error. */
OMBRIX_API ombrix_transition* ombrix_transition_new(const char* effect, int width, int height,
                                                    int rate);
/* A transition of the caller's own effect, in one of three forms: a function and a user
 * pointer that every call of it gets back. Frames between progress 0 and 1 call it on the
 * thread that renders, from within render_frame, render and update; progress 0 and 1 are the
 * pictures themselves without a call. It must return normally, and give the same pixels for
 * the same progress (update writes nothing at a progress it has written already). The
 * function and what user points to must outlive the transition. NULL on error (a NULL
 * function, a bad size or rate).
 *   mix:  the share of to at pixel (x, y), from 0 (from) to 1 (to), asked for every pixel of
 *         a frame; a share outside 0..1 is held to it, NaN counts as 0.
 *   mask: once a frame, the share of to of every pixel as bytes, 0 (from) to 255 (to), into
 *         mask (zero when it is called): row y of width bytes at mask + y * stride; width
 *         and height are the transition's.
 *   rows: writes count pixels of row y from column x of out itself, from as many pixels of
 *         from and to there (4 bytes a pixel, B, G, R, A); a row may come in several spans.
 * The to pixels a function sees or a share mixes in are to composited over from by its
 * alpha, as the last frame shows them. */
typedef double (*ombrix_custom_mix)(void* user, int x, int y, double progress);
typedef void (*ombrix_custom_mask)(void* user, double progress, unsigned char* mask, int width,
                                   int height, int stride);
typedef void (*ombrix_custom_rows)(void* user, double progress, int x, int y, int count,
                                   const unsigned char* from, const unsigned char* to,
                                   unsigned char* out);
OMBRIX_API ombrix_transition* ombrix_transition_new_custom_mix(ombrix_custom_mix mix, void* user,
                                                               int width, int height, int rate);
OMBRIX_API ombrix_transition* ombrix_transition_new_custom_mask(ombrix_custom_mask mask, void* user,
                                                                int width, int height, int rate);
OMBRIX_API ombrix_transition* ombrix_transition_new_custom_rows(ombrix_custom_rows rows, void* user,
                                                                int width, int height, int rate);

/* NULL is allowed. */
OMBRIX_API void ombrix_transition_free(ombrix_transition* t);
/* Frames 0..count-1 of render_frame; -1 for NULL. */
OMBRIX_API int ombrix_transition_frame_count(const ombrix_transition* t);

/* Frame 0..frame_count-1, or the frame at a progress in [0, 1], into out (which may be neither
 * from nor to). 0, or -1 on a bad argument: a NULL image, a size other than the transition's,
 * a short stride, a frame or progress out of range, NaN. */
OMBRIX_API int ombrix_transition_render_frame(ombrix_transition* t, int frame,
                                              const ombrix_image* from, const ombrix_image* to,
                                              ombrix_image* out);
OMBRIX_API int ombrix_transition_render(ombrix_transition* t, double progress,
                                        const ombrix_image* from, const ombrix_image* to,
                                        ombrix_image* out);

/* As ombrix_transition_render, for a caller that keeps its buffer: out still holds the frame
 * that this transition rendered into it last, and only the pixels that differ from it are
 * written. Into another buffer than last time, the whole frame is written. */
OMBRIX_API int ombrix_transition_update(ombrix_transition* t, double progress,
                                        const ombrix_image* from, const ombrix_image* to,
                                        ombrix_image* out);

/* The rectangles of out that the last render or update wrote: the whole picture after
 * render_frame and render, what changed since the frame before after update (so that a caller
 * showing out uploads only these). changed_rect copies rectangle index, 0..changed_count-1,
 * into rect; 0, or -1 on a bad argument. */
OMBRIX_API int ombrix_transition_changed_count(const ombrix_transition* t);
OMBRIX_API int ombrix_transition_changed_rect(const ombrix_transition* t, int index,
                                              ombrix_rect* rect);

/* A CSS easing function (linear, ease, ease-in, ease-out, ease-in-out,
 * cubic-bezier(x1, y1, x2, y2), steps(n[, jump-start|jump-end|jump-none|jump-both|start|end]))
 * at t in [0, 1]; NaN if the text is unknown or t is NaN. */
OMBRIX_API double ombrix_ease(const char* easing, double t);

/* A player on the caller's clock: it plays progress 0 to 1 over duration_ms (0 or more)
 * through the easing (NULL: linear), at the times the caller tells it, in milliseconds. Each
 * control takes effect at the time last told (start or advance). NULL on error. */
OMBRIX_API ombrix_player* ombrix_player_new(double duration_ms, const char* easing);
/* NULL is allowed. */
OMBRIX_API void ombrix_player_free(ombrix_player* p);
/* Plays from the start, forwards, from now_ms on. */
OMBRIX_API int ombrix_player_start(ombrix_player* p, double now_ms);
/* The caller's clock; 1 while the player still plays, 0 once it has ended, while it is paused
 * or before it starts; -1 on a bad argument. A time before the last one told moves nothing. */
OMBRIX_API int ombrix_player_advance(ombrix_player* p, double now_ms);
/* Goes to a time within the duration: a playing player plays on from there, another waits
 * there, paused. */
OMBRIX_API int ombrix_player_seek(ombrix_player* p, double time_ms);
OMBRIX_API int ombrix_player_pause(ombrix_player* p);
OMBRIX_API int ombrix_player_resume(ombrix_player* p);
/* Turns round where the player stands (a transition cancelled half way plays back to its
 * start); a finished one plays again. */
OMBRIX_API int ombrix_player_reverse(ombrix_player* p);
/* Goes to the end of the direction it plays in, and stops there. */
OMBRIX_API int ombrix_player_finish(ombrix_player* p);
/* What to render, for ombrix_transition_render: the easing at the player's time; NaN for
 * NULL. */
OMBRIX_API double ombrix_player_progress(const ombrix_player* p);
/* 1 while it plays; 0 when it has not started, is paused or has ended; -1 for NULL. */
OMBRIX_API int ombrix_player_running(const ombrix_player* p);
/* For recording: the exact number of frames at fps frames a second (duration x fps / 1000,
 * rounded, at least one), and frame's progress, the first at 0 and the last at 1; -1 or NaN
 * on a bad argument. */
OMBRIX_API int ombrix_player_frame_count(const ombrix_player* p, double fps);
OMBRIX_API double ombrix_player_frame_progress(const ombrix_player* p, int frame, double fps);

/* The desktop's reduced-motion preference, read now: 1 when it asks programs to reduce
 * motion, else 0. Asked in this order: OMBRIX_REDUCED_MOTION (1 on, 0 off, whatever the
 * desktop says), the settings portal on the session bus (org.freedesktop.appearance
 * reduced-motion, GNOME's enable-animations), the X display's XSettings
 * (Gtk/EnableAnimations). A source that is missing or silent says nothing: all of them
 * together take well under 100 ms, and no preference is 0, never an error. Any thread. */
OMBRIX_API int ombrix_reduced_motion(void);
/* The same, read now, as one line for people that names what decided it, e.g.
 * "Reduced motion: on (settings portal)" or "Reduced motion: off (no desktop preference)";
 * a constant text. For both of one reading, a watcher. */
OMBRIX_API const char* ombrix_reduced_motion_description(void);

/* The preference kept up to date while a program runs: read as ombrix_reduced_motion reads
 * it, then changed by the settings portal's SettingChanged signal (XSettings are read once).
 * It starts no thread: watch descriptor() in the program's own wait (poll, a main loop's
 * file watch) and call dispatch() when it is readable, or call dispatch() now and then;
 * dispatch() never waits. Call dispatch() once before the first wait: a change may have come
 * while the watcher started. One watcher is not to be used by two threads at once. NULL on
 * error. */
typedef struct ombrix_motion_watcher ombrix_motion_watcher;
OMBRIX_API ombrix_motion_watcher* ombrix_motion_watcher_new(void);
/* NULL is allowed. */
OMBRIX_API void ombrix_motion_watcher_free(ombrix_motion_watcher* w);
/* The session bus connection's descriptor; -1 when nothing can change (the override, no bus,
 * or a bus that has gone) and for NULL. */
OMBRIX_API int ombrix_motion_watcher_descriptor(const ombrix_motion_watcher* w);
/* Takes the portal's changes without waiting: 1 when the preference has changed, else 0; -1
 * for NULL. */
OMBRIX_API int ombrix_motion_watcher_dispatch(ombrix_motion_watcher* w);
/* The preference now: 1 or 0 (-1 for NULL), and its line for people (NULL for NULL). */
OMBRIX_API int ombrix_motion_watcher_reduced(const ombrix_motion_watcher* w);
OMBRIX_API const char* ombrix_motion_watcher_description(const ombrix_motion_watcher* w);

/* This thread's last error text; an empty text when there was none. The pointer stays valid
 * for the thread's life, and its text changes with the thread's next failure. */
OMBRIX_API const char* ombrix_last_error(void);

#ifdef __cplusplus
}
#endif

#endif
