/*
 * Sums frame times and costs until a window is full, then rewrites the overlay lines and starts
 * again from zero.
 */
#include "platform/app/FrameStats.h"

#include <cmath>
#include <cstdio>

namespace stin {

namespace {

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

void FrameStats::add(double interval, const FrameCost& cost) {
    m_time += interval;
    ++m_frames;
    m_sum.update += cost.update;
    m_sum.physics += cost.physics;
    m_sum.draw += cost.draw;
    // The small tolerance lets rounding in the summed intervals still close the window on time.
    if (m_time + 1e-9 < kWindow) return;
    const double n = m_frames;
    // Costs are in seconds: 0.06 s of updates over 30 frames gives 2.00 ms.
    const double ms = 1000.0 / n;
    m_lines = {format("%.0f fps", n / m_time),
               format("update  %.2f ms", m_sum.update * ms),
               format("physics %.2f ms", m_sum.physics * ms),
               format("drawing %.2f ms", m_sum.draw * ms)};
    m_time = 0.0;
    m_frames = 0;
    m_sum = FrameCost();
}

}  // namespace stin
