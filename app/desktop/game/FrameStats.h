#pragma once
// Frame-time figures of a run: simulation (the Application's steps) and rendering (scene walk, GL
// work finished) measured apart, summarised as median, 95th percentile and worst, with the
// process's peak resident memory.

#include <string>
#include <vector>

namespace vesk::desktop {

/// One drawn frame's timings in milliseconds.
struct FrameSample {
  double simulationMs = 0;
  double renderMs = 0;
  double totalMs = 0;  ///< whole frame including input and the buffer swap
};

/// Median / 95th percentile / worst of one series.
struct TimingSummary {
  double median = 0, p95 = 0, worst = 0;
};

/// Collects samples and reports them.
class FrameStats {
 public:
  void Add(const FrameSample& s) { samples_.push_back(s); }
  std::size_t Count() const { return samples_.size(); }
  /// Forgets the samples so far.
  void Reset() { samples_.clear(); }
  /// Summary of one field over the samples (all zero when there are none).
  TimingSummary Summarise(double FrameSample::*field) const;
  /// Peak resident memory of this process in kB (VmHWM), 0 when unknown.
  static long PeakMemoryKb();
  /// A few lines: frames, then total / simulation / rendering summaries, then peak memory.
  std::string Report() const;

 private:
  std::vector<FrameSample> samples_;
};

}  // namespace vesk::desktop
