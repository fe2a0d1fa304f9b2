#pragma once
// The figures of the F3 overlay: frames per second and a frame's CPU time split into update, physics and
// drawing, averaged over about half a second so that they stay readable.
#include <string>
#include <vector>

#include "platform/core/FrameCost.h"

namespace stin {

class FrameStats {
public:
    static constexpr double kWindow = 0.5;  // seconds of frames in each average

    // One frame: its real interval and its cost.
    void add(double interval, const FrameCost& cost);
    // "60 fps", then the milliseconds of each part; empty before the first full average.
    std::vector<std::string> lines() const { return m_lines; }

private:
    double m_time = 0.0;
    int m_frames = 0;
    FrameCost m_sum;
    std::vector<std::string> m_lines;
};

}  // namespace stin
