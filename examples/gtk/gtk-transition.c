/* gtk-transition: a transition of the library in a GTK 4 widget that draws a GdkMemoryTexture
 * of the current frame, made on each tick of the widget's frame clock, through the library's
 * player on the frame clock's time.
 *
 *   gtk-transition FROM TO [EFFECT [DURATION_MS [EASING]]]
 *
 * Pictures of one size, in any format GdkPixbuf reads. For tests: OMBRIX_EXAMPLE_HOLD=F:FILE
 * seeks the player to the time fraction F and holds it there, renders what the widget draws
 * of that frame through the window's renderer into FILE (PPM), and ends. */
#include <ombrix/ombrix.h>

#include <gtk/gtk.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define OMBRIX_TYPE_TRANSITION_VIEW (ombrix_transition_view_get_type())
G_DECLARE_FINAL_TYPE(OmbrixTransitionView, ombrix_transition_view, OMBRIX, TRANSITION_VIEW,
                     GtkWidget)

struct _OmbrixTransitionView {
    GtkWidget parent;
    ombrix_transition* transition;
    ombrix_player* player;
    ombrix_image from, to, frame;
    GdkTexture* texture;
    gboolean started;
    double duration;
    double hold; /* a time fraction to hold, or below 0 */
    char* hold_file;
    int status;
};

G_DEFINE_TYPE(OmbrixTransitionView, ombrix_transition_view, GTK_TYPE_WIDGET)

/* A GdkPixbuf's pixels as B, G, R, A rows of their own. */
static ombrix_image image_of(GdkPixbuf* pixbuf) {
    ombrix_image image;
    int x, y, channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* rows = gdk_pixbuf_read_pixels(pixbuf);
    image.width = gdk_pixbuf_get_width(pixbuf);
    image.height = gdk_pixbuf_get_height(pixbuf);
    image.stride = 4 * image.width;
    image.pixels = g_malloc((gsize)image.stride * (gsize)image.height);
    for (y = 0; y < image.height; ++y)
        for (x = 0; x < image.width; ++x) {
            const guchar* p =
                rows + (gsize)y * (gsize)gdk_pixbuf_get_rowstride(pixbuf) + (gsize)x * channels;
            guchar* q = image.pixels + (gsize)y * (gsize)image.stride + 4 * (gsize)x;
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = channels == 4 ? p[3] : 255;
        }
    return image;
}

/* Writes a downloaded texture (B, G, R, A rows) as PPM. */
static int write_ppm(const char* path, const guchar* rows, int width, int height) {
    FILE* f = fopen(path, "wb");
    int x, y;
    if (!f) return -1;
    fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (y = 0; y < height; ++y)
        for (x = 0; x < width; ++x) {
            const guchar* p = rows + 4 * ((gsize)y * (gsize)width + (gsize)x);
            guchar rgb[3] = {p[2], p[1], p[0]};
            fwrite(rgb, 1, 3, f);
        }
    return fclose(f) == 0 ? 0 : -1;
}

/* Renders what the widget draws through its window's renderer and writes it to the hold
 * file, so that the test sees the widget's drawing as GSK makes it. */
static void dump_drawing(OmbrixTransitionView* self) {
    GtkWidget* widget = GTK_WIDGET(self);
    GdkPaintable* paintable = gtk_widget_paintable_new(widget);
    GtkSnapshot* snapshot = gtk_snapshot_new();
    int width = self->frame.width, height = self->frame.height;
    GskRenderNode* node;
    self->status = 1;
    gdk_paintable_snapshot(paintable, snapshot, width, height);
    node = gtk_snapshot_free_to_node(snapshot);
    if (node) {
        GskRenderer* renderer = gtk_native_get_renderer(gtk_widget_get_native(widget));
        graphene_rect_t viewport = GRAPHENE_RECT_INIT(0, 0, (float)width, (float)height);
        GdkTexture* drawn = gsk_renderer_render_texture(renderer, node, &viewport);
        guchar* rows = g_malloc((gsize)width * (gsize)height * 4);
        gdk_texture_download(drawn, rows, (gsize)width * 4);
        self->status = write_ppm(self->hold_file, rows, width, height) == 0 ? 0 : 1;
        g_free(rows);
        g_object_unref(drawn);
        gsk_render_node_unref(node);
    }
    g_object_unref(paintable);
}

static gboolean on_tick(GtkWidget* widget, GdkFrameClock* clock, gpointer data) {
    OmbrixTransitionView* self = OMBRIX_TRANSITION_VIEW(widget);
    double now = (double)gdk_frame_clock_get_frame_time(clock) / 1000.0;
    GBytes* bytes;
    int playing;
    (void)data;
    if (!self->started) {
        ombrix_player_start(self->player, now);
        if (self->hold >= 0) {
            ombrix_player_seek(self->player, self->hold * self->duration);
            ombrix_player_pause(self->player);
        }
        self->started = TRUE;
    } else if (self->hold >= 0 && self->texture) {
        /* The held frame has been drawn once: the test's picture of it. */
        dump_drawing(self);
        gtk_window_destroy(GTK_WINDOW(gtk_widget_get_root(widget)));
        return G_SOURCE_REMOVE;
    }
    playing = ombrix_player_advance(self->player, now);
    if (ombrix_transition_update(self->transition, ombrix_player_progress(self->player),
                                 &self->from, &self->to, &self->frame) != 0) {
        fprintf(stderr, "gtk-transition: %s\n", ombrix_last_error());
        self->status = 1;
        gtk_window_destroy(GTK_WINDOW(gtk_widget_get_root(widget)));
        return G_SOURCE_REMOVE;
    }
    /* A texture of its own for each frame: GTK may still draw the one before. */
    bytes = g_bytes_new(self->frame.pixels, (gsize)self->frame.stride * (gsize)self->frame.height);
    g_clear_object(&self->texture);
    self->texture = gdk_memory_texture_new(self->frame.width, self->frame.height,
                                           GDK_MEMORY_B8G8R8A8, bytes, (gsize)self->frame.stride);
    g_bytes_unref(bytes);
    gtk_widget_queue_draw(widget);
    return playing == 1 || self->hold >= 0 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

static void ombrix_transition_view_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
    OmbrixTransitionView* self = OMBRIX_TRANSITION_VIEW(widget);
    if (self->texture)
        gtk_snapshot_append_texture(
            snapshot, self->texture,
            &GRAPHENE_RECT_INIT(0, 0, (float)self->frame.width, (float)self->frame.height));
}

static void ombrix_transition_view_measure(GtkWidget* widget, GtkOrientation orientation,
                                           int for_size, int* minimum, int* natural,
                                           int* minimum_baseline, int* natural_baseline) {
    OmbrixTransitionView* self = OMBRIX_TRANSITION_VIEW(widget);
    (void)for_size;
    *minimum = *natural =
        orientation == GTK_ORIENTATION_HORIZONTAL ? self->frame.width : self->frame.height;
    *minimum_baseline = *natural_baseline = -1;
}

static void ombrix_transition_view_finalize(GObject* object) {
    OmbrixTransitionView* self = OMBRIX_TRANSITION_VIEW(object);
    ombrix_transition_free(self->transition);
    ombrix_player_free(self->player);
    g_free(self->from.pixels);
    g_free(self->to.pixels);
    g_free(self->frame.pixels);
    g_free(self->hold_file);
    g_clear_object(&self->texture);
    G_OBJECT_CLASS(ombrix_transition_view_parent_class)->finalize(object);
}

static void ombrix_transition_view_class_init(OmbrixTransitionViewClass* klass) {
    GTK_WIDGET_CLASS(klass)->snapshot = ombrix_transition_view_snapshot;
    GTK_WIDGET_CLASS(klass)->measure = ombrix_transition_view_measure;
    G_OBJECT_CLASS(klass)->finalize = ombrix_transition_view_finalize;
}

static void ombrix_transition_view_init(OmbrixTransitionView* self) {
    self->hold = -1;
}

/* The options of the program, for the activate handler. */
typedef struct {
    char** argv;
    int argc;
    int status;
} Options;

static void on_destroy(GtkWidget* widget, gpointer data) {
    Options* options = data;
    GtkWidget* view = gtk_window_get_child(GTK_WINDOW(widget));
    if (view) options->status = OMBRIX_TRANSITION_VIEW(view)->status;
}

static void activate(GtkApplication* app, gpointer data) {
    Options* options = data;
    OmbrixTransitionView* view = g_object_new(OMBRIX_TYPE_TRANSITION_VIEW, NULL);
    const char* effect = options->argc > 3 ? options->argv[3] : "WipeLeftRoll";
    double duration = options->argc > 4 ? atof(options->argv[4]) : 1500;
    const char* easing = options->argc > 5 ? options->argv[5] : "ease-in-out";
    const char* hold = getenv("OMBRIX_EXAMPLE_HOLD");
    GError* error = NULL;
    GdkPixbuf* from = gdk_pixbuf_new_from_file(options->argv[1], &error);
    GdkPixbuf* to = from ? gdk_pixbuf_new_from_file(options->argv[2], &error) : NULL;
    GtkWidget* window;
    g_object_ref_sink(view);
    if (!to) {
        fprintf(stderr, "gtk-transition: %s\n", error->message);
        g_error_free(error);
        if (from) g_object_unref(from);
        g_object_unref(view);
        options->status = 1;
        return;
    }
    view->from = image_of(from);
    view->to = image_of(to);
    g_object_unref(from);
    g_object_unref(to);
    view->frame = view->from;
    view->frame.pixels = g_malloc((gsize)view->from.stride * (gsize)view->from.height);
    view->transition = ombrix_transition_new(effect, view->from.width, view->from.height, 5);
    view->player = view->transition ? ombrix_player_new(duration, easing) : NULL;
    view->duration = duration;
    if (!view->player) {
        fprintf(stderr, "gtk-transition: %s\n", ombrix_last_error());
        g_object_unref(view);
        options->status = 1;
        return;
    }
    if (hold) {
        const char* colon = strchr(hold, ':');
        view->hold = atof(hold);
        view->hold_file = g_strdup(colon ? colon + 1 : "held.ppm");
    }
    window = gtk_application_window_new(app);
    gtk_window_set_title(GTK_WINDOW(window), "Ombrix in GTK");
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
    g_object_unref(view);
    g_signal_connect(window, "destroy", G_CALLBACK(on_destroy), options);
    gtk_widget_add_tick_callback(GTK_WIDGET(view), on_tick, NULL, NULL);
    gtk_window_present(GTK_WINDOW(window));
}

int main(int argc, char** argv) {
    Options options = {argv, argc, 0};
    GtkApplication* app;
    int status;
    if (argc < 3 || argc > 6) {
        fprintf(stderr, "usage: gtk-transition FROM TO [EFFECT [DURATION_MS [EASING]]]\n");
        return 2;
    }
    app = gtk_application_new(NULL, G_APPLICATION_NON_UNIQUE);
    g_signal_connect(app, "activate", G_CALLBACK(activate), &options);
    /* The pictures and options are ours, not GApplication's. */
    status = g_application_run(G_APPLICATION(app), 1, argv);
    g_object_unref(app);
    return status != 0 ? status : options.status;
}
