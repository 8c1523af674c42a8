#pragma once
// A uniform grid over X and Z of numbered boxes, for finding the few boxes near a query box among many.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace vesk {

/// Boxes by the cells (about `cellSize` wide, at most 64 along a side) their X-Z extent covers. Boxes outside the
/// area the grid was built over, and NaN bounds, land in the edge cells, so a query never misses a box it meets.
class BoxGrid {
 public:
  /// Rebuilds over boxes 0..count-1; `include(i)` says whether box i takes part, `bounds(i)` gives it.
  template <class Include, class BoundsOf>
  void Build(size_t count, Include&& include, BoundsOf&& bounds, float cellSize = 2.0f) {
    marks_.assign(count, 0);
    mark_ = 0;
    bool any = false;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    for (size_t i = 0; i < count; ++i) {
      if (!include(i)) continue;
      const Bounds& b = bounds(i);
      const Vector3 lo = b.min(), hi = b.max();
      if (!any) x0 = lo.x, z0 = lo.z, x1 = hi.x, z1 = hi.z, any = true;
      x0 = std::min(x0, lo.x), z0 = std::min(z0, lo.z), x1 = std::max(x1, hi.x), z1 = std::max(z1, hi.z);
    }
    x0_ = x0, z0_ = z0;
    nx_ = any ? std::clamp(static_cast<int>((x1 - x0) / cellSize) + 1, 1, 64) : 0;
    nz_ = any ? std::clamp(static_cast<int>((z1 - z0) / cellSize) + 1, 1, 64) : 0;
    cx_ = std::max((x1 - x0) / float(std::max(nx_, 1)), 1e-3f);
    cz_ = std::max((z1 - z0) / float(std::max(nz_, 1)), 1e-3f);
    cells_.assign(size_t(nx_ * nz_), {});
    for (size_t i = 0; i < count; ++i)
      if (include(i)) ForCells(bounds(i), [&](std::vector<int32_t>& cell) { cell.push_back(static_cast<int32_t>(i)); });
  }

  /// fn(i) once for each box sharing a cell with `b` (in no particular order).
  template <class F>
  void Near(const Bounds& b, F&& fn) {
    if (++mark_ == 0) {  // wrapped: no mark may look current
      std::fill(marks_.begin(), marks_.end(), 0);
      mark_ = 1;
    }
    ForCells(b, [&](std::vector<int32_t>& cell) {
      for (int32_t i : cell) {
        if (marks_[size_t(i)] == mark_) continue;
        marks_[size_t(i)] = mark_;
        fn(size_t(i));
      }
    });
  }

 private:
  int Cell(float v, float origin, float size, int count) const {
    const float f = (v - origin) / size;
    if (!(f > 0)) return 0;  // also NaN
    return f >= float(count - 1) ? count - 1 : static_cast<int>(f);
  }
  template <class F>
  void ForCells(const Bounds& b, F&& fn) {
    if (nx_ == 0) return;
    const Vector3 lo = b.min(), hi = b.max();
    const int i0 = Cell(lo.x, x0_, cx_, nx_), i1 = Cell(hi.x, x0_, cx_, nx_);
    const int k0 = Cell(lo.z, z0_, cz_, nz_), k1 = Cell(hi.z, z0_, cz_, nz_);
    for (int k = k0; k <= k1; ++k)
      for (int i = i0; i <= i1; ++i) fn(cells_[size_t(k * nx_ + i)]);
  }

  float x0_ = 0, z0_ = 0, cx_ = 1, cz_ = 1;
  int nx_ = 0, nz_ = 0;
  std::vector<std::vector<int32_t>> cells_;
  std::vector<uint32_t> marks_;  // by box: the query that last saw it
  uint32_t mark_ = 0;
};

}  // namespace vesk
