#pragma once

#include "engine/FloatOps.h"
#include "engine/Global.h"

namespace gearmod {

// One pass of the estimate on the design state s: the allowed stresses, the face load
// distribution factor (unless given), the load factors, the gear ratio, and then the modules
// of the current gearing type. Throws FloatError at the first operation without a finite
// result; what the pass wrote before that keeps its new value.
//
// Each routine runs on any number type: Real checks every operation, double runs the identical
// formulas unchecked (for comparison in the benchmark).
template <typename Num = Real> void Recalculate(DesignState &s);

// Estimates KHbeta from the transmission scheme, the surface hardness and psi_d1. Leaves it
// unchanged for a scheme number outside 1..7. Callers decide whether KHbeta is given.
template <typename Num = Real> void EstimateKHbeta(DesignState &s);

// The first steps of every pass after the allowed stresses: KHbeta estimated unless it is given,
// then the load factors KF = KA·KHbeta and KH = KF.
template <typename Num = Real> void EstimateLoadFactors(DesignState &s);

} // namespace gearmod
