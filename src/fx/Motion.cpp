#include "fx/Motion.h"

#include <algorithm>

namespace cc::Motion {

namespace {
bool gReduced = false;
constexpr float kReducedJolt = 0.25f;
constexpr int kThinning = 3;
}  // namespace

bool Reduced() { return gReduced; }
void SetReduced(bool reduced) { gReduced = reduced; }
float JoltScale() { return gReduced ? kReducedJolt : 1.0f; }
int Thinned(int count) { return gReduced && count > 0 ? std::max(1, count / kThinning) : count; }

}  // namespace cc::Motion
