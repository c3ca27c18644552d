/*
 * Defines the probe library's functions and its opaque struct, with macros that add or drop a
 * member or a function.
 */
#include "probe.h"

struct probe_thing {
    int size;
#ifdef PROBE_INTERNAL_GROWN
    double scale;
#endif
};

int probe_width(const probe_image* image) {
    return image->width;
}
int probe_thing_size(const probe_thing* thing) {
    return thing->size;
}
#ifndef PROBE_REMOVED
int probe_version(void) {
    return 1;
}
#endif
#ifdef PROBE_ADDED
int probe_height(const probe_image* image) {
    return image->height;
}
#endif
