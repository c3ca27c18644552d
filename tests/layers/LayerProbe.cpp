// Includes the one header named by OMBRIX_PROBE_HEADER. Built against a single layer's target,
// it compiles when the header lies in that layer or below, and must not when it lies above.
#include OMBRIX_PROBE_HEADER
