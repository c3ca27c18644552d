# Helpers for the package checks: the size and the pixel bytes of an uncompressed BMP file.
bmp_u32() { od -An -t u4 -j "$2" -N 4 "$1" | tr -d ' '; }
# "WIDTHxHEIGHT BITS"
bmp_shape() { echo "$(bmp_u32 "$1" 18)x$(bmp_u32 "$1" 22) $(od -An -t u2 -j 28 -N 2 "$1" | tr -d ' ')"; }
# The pixel rows, from the offset the file header gives.
bmp_pixels() { tail -c +"$(($(bmp_u32 "$1" 10) + 1))" "$1"; }
