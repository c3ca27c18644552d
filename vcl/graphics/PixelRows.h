#pragma once
// The row kernels of the pixels library (pixels/PixelRows.h) under the platform's names: copies
// and fills of 32-bit pixel rows and the rows of a nearest-neighbour scaling.

#include "pixels/PixelRows.h"
#include "vcl/graphics/PixelView.h"

namespace vcl::rows {

using ombrix::pixels::CopyRow;
using ombrix::pixels::GatherRow;
using ombrix::pixels::HalveRow;
using ombrix::pixels::OpaqueRow;
using ombrix::pixels::PrefetchRow;
using ombrix::pixels::ReplicateRow;
using ombrix::pixels::StepRow;
using ombrix::pixels::StreamDone;
using ombrix::pixels::StreamFill;
using ombrix::pixels::StreamRow;

} // namespace vcl::rows
