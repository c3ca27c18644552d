#pragma once
// TNearestAxis: the nearest-neighbour mapping of a scaled copy along one axis. Destination d of
// D0 .. D0 + Dn maps to source S0 + ((2 (d - D0) + 1) * Sn) div (2 * Dn): the source pixel under
// the destination pixel's centre. With Dn equal to Sn it is a plain shift.

namespace ombrix::pixels {

struct TNearestAxis {
    long long D0, Dn, S0, Sn;
    int operator()(int d) const {
        return static_cast<int>(S0 + ((2LL * (d - D0) + 1) * Sn) / (2 * Dn));
    }
};

} // namespace ombrix::pixels
