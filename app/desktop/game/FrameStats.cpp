/*
 * Turns recorded frame timings into a text report: each series is copied out of the samples,
 * sorted and read at fixed ranks, and the peak resident memory is added from the Linux proc file
 * system.
 */
#include "desktop/game/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace vesk::desktop {

TimingSummary FrameStats::Summarise(double FrameSample::*field) const {
  TimingSummary s;
  if (samples_.empty()) return s;
  std::vector<double> v;
  v.reserve(samples_.size());
  for (const auto& f : samples_) v.push_back(f.*field);
  std::sort(v.begin(), v.end());
  // Picks the nearest rank without interpolating: q scales the last index, and adding 0.5 before
  // truncation rounds it. With 10 samples the median reads index 4.5 + 0.5 = 5, and p95 reads 8.55
  // + 0.5, so index 9, which is also the worst.
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5))]; };
  s.median = at(0.5);
  s.p95 = at(0.95);
  s.worst = v.back();
  return s;
}

long FrameStats::PeakMemoryKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) {
      // Dropping the six characters of "VmHWM:" leaves padding, a number and a unit; the
      // extraction skips the padding and stops at the unit.
      std::istringstream ss(line.substr(6));
      long kb = 0;
      ss >> kb;
      return kb;
    }
  return 0;
}

std::string FrameStats::Report() const {
  char buf[512];
  std::string out;
  std::snprintf(buf, sizeof buf, "frames: %zu\n", samples_.size());
  out += buf;
  const std::pair<const char*, double FrameSample::*> rows[] = {
      {"frame", &FrameSample::totalMs}, {"simulation", &FrameSample::simulationMs}, {"rendering", &FrameSample::renderMs}};
  for (const auto& [name, field] : rows) {
    const TimingSummary s = Summarise(field);
    std::snprintf(buf, sizeof buf, "%-10s ms: median %.2f  p95 %.2f  worst %.2f\n", name, s.median, s.p95, s.worst);
    out += buf;
  }
  std::snprintf(buf, sizeof buf, "peak memory: %.1f MB (VmHWM)\n", static_cast<double>(PeakMemoryKb()) / 1024.0);
  out += buf;
  return out;
}

}  // namespace vesk::desktop
