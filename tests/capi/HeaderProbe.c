/* Compiled as C and as C++ of each standard the header promises: it must be valid in each,
 * with every warning an error. */
#include <ombrix/ombrix.h>

int ombrix_header_probe(void);

int ombrix_header_probe(void) {
    ombrix_image image = {0, 1, 1, 4};
    ombrix_rect rect = {0, 0, 1, 1};
    ombrix_transition* (*make)(const char*, int, int, int) = ombrix_transition_new;
    ombrix_transition* (*custom)(ombrix_custom_mask, void*, int, int, int) =
        ombrix_transition_new_custom_mask;
    ombrix_motion_watcher* (*watch)(void) = ombrix_motion_watcher_new;
    return image.width + rect.width + (make != 0) + (custom != 0) + (watch != 0);
}
