#pragma once
// GridLayoutGroup: children in equal cells, row by row (or column by column).

#include "engine/ui/LayoutGroup.h"

namespace vesk {

/// Lays out children in a grid of cellSize cells separated by spacing.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup&) = default;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  /// Horizontal: fill a row, then the next.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  /// Columns and rows used for `childCount` children with the current rect.
  void GridSize(int childCount, int& columns, int& rows) const;
  void SetLayout() override;
  Vector2 PreferredSize() const override;
};

}  // namespace vesk
