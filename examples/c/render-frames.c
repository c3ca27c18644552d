/* render-frames: writes every frame of a transition between two pictures as PPM files.
 *
 *   render-frames EFFECT RATE FROM.ppm TO.ppm OUT_PREFIX
 *
 * FROM and TO are binary PPM pictures (P6, 8 bits) of one size; frame k goes to
 * OUT_PREFIX-<k>.ppm, k from 000. Any picture converts to PPM, e.g. with Pillow or
 * ImageMagick's convert. Build: cc -std=c99 render-frames.c $(pkg-config --cflags --libs ombrix) */
#include <ombrix/ombrix.h>

#include <stdio.h>
#include <stdlib.h>

/* A PPM picture as B, G, R, A rows; NULL with a message on error. */
static unsigned char* read_ppm(const char* path, int* width, int* height) {
    FILE* f = fopen(path, "rb");
    int maxval = 0;
    unsigned char* pixels = NULL;
    if (!f || fscanf(f, "P6 %d %d %d", width, height, &maxval) != 3 || maxval != 255 ||
        fgetc(f) == EOF || *width <= 0 || *height <= 0 || *width > 16384 || *height > 16384) {
        fprintf(stderr, "render-frames: %s is no 8-bit binary PPM picture\n", path);
    } else if ((pixels = malloc((size_t)*width * (size_t)*height * 4)) != NULL) {
        size_t i, n = (size_t)*width * (size_t)*height;
        for (i = 0; i < n; ++i) {
            unsigned char rgb[3];
            if (fread(rgb, 1, 3, f) != 3) {
                fprintf(stderr, "render-frames: %s ends early\n", path);
                free(pixels);
                pixels = NULL;
                break;
            }
            pixels[4 * i] = rgb[2];
            pixels[4 * i + 1] = rgb[1];
            pixels[4 * i + 2] = rgb[0];
            pixels[4 * i + 3] = 255;
        }
    }
    if (f) fclose(f);
    return pixels;
}

static int write_ppm(const char* path, const ombrix_image* image) {
    FILE* f = fopen(path, "wb");
    int x, y, ok;
    if (!f) return -1;
    fprintf(f, "P6\n%d %d\n255\n", image->width, image->height);
    for (y = 0; y < image->height; ++y)
        for (x = 0; x < image->width; ++x) {
            const unsigned char* p =
                image->pixels + (size_t)y * (size_t)image->stride + 4 * (size_t)x;
            unsigned char rgb[3];
            rgb[0] = p[2];
            rgb[1] = p[1];
            rgb[2] = p[0];
            fwrite(rgb, 1, 3, f);
        }
    ok = ferror(f) == 0;
    return fclose(f) == 0 && ok ? 0 : -1;
}

int main(int argc, char** argv) {
    ombrix_image from, to, out;
    ombrix_transition* t;
    int fw, fh, tw, th, k, count, status = 1;
    char path[4096];
    if (argc != 6) {
        fprintf(stderr, "usage: render-frames EFFECT RATE FROM.ppm TO.ppm OUT_PREFIX\n");
        return 2;
    }
    from.pixels = read_ppm(argv[3], &fw, &fh);
    to.pixels = read_ppm(argv[4], &tw, &th);
    out.pixels = from.pixels ? malloc((size_t)fw * (size_t)fh * 4) : NULL;
    if (!from.pixels || !to.pixels || !out.pixels) goto done;
    from.width = out.width = fw;
    from.height = out.height = fh;
    from.stride = out.stride = 4 * fw;
    to.width = tw;
    to.height = th;
    to.stride = 4 * tw;

    t = ombrix_transition_new(argv[1], fw, fh, atoi(argv[2]));
    if (!t) {
        fprintf(stderr, "render-frames: %s\n", ombrix_last_error());
        goto done;
    }
    count = ombrix_transition_frame_count(t);
    for (k = 0; k < count; ++k) {
        if (ombrix_transition_render_frame(t, k, &from, &to, &out) != 0) {
            fprintf(stderr, "render-frames: %s\n", ombrix_last_error());
            break;
        }
        snprintf(path, sizeof path, "%s-%03d.ppm", argv[5], k);
        if (write_ppm(path, &out) != 0) {
            fprintf(stderr, "render-frames: cannot write %s\n", path);
            break;
        }
    }
    if (k == count) {
        printf("%d frames of %s\n", count, argv[1]);
        status = 0;
    }
    ombrix_transition_free(t);
done:
    free(from.pixels);
    free(to.pixels);
    free(out.pixels);
    return status;
}
