// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The point hit test of a line series on its drawn pixel positions. Points
// are examined in index order: first the point itself (the cursor within
// kPointHitRadius pixels of it horizontally and vertically), then, from the
// second point on, the segment arriving from the previous point (the cursor
// within about a pixel of it and not beyond its ends), which counts as a hit
// on that previous point. The first hit wins.

#include <QList>
#include <QPointF>

inline constexpr double kPointHitRadius = 3.0;
inline constexpr double kSegmentHitDistance = 1.0;

// Index of the point hit at cursor, or -1. Positions that are not finite
// are never hit.
int hitPolylinePoint(const QList<QPointF>& points, QPointF cursor);
