/* A small C library whose interface the ABI check's own test changes, one way at a time. */
typedef struct probe_image {
    unsigned char* pixels;
    int width, height, stride;
#ifdef PROBE_STRUCT_GROWN
    int depth;
#endif
} probe_image;

typedef struct probe_thing probe_thing; /* opaque: its members are the library's own */

int probe_width(const probe_image* image);
int probe_thing_size(const probe_thing* thing);
#ifndef PROBE_REMOVED
int probe_version(void);
#endif
#ifdef PROBE_ADDED
int probe_height(const probe_image* image);
#endif
