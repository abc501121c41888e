// SPDX-License-Identifier: GPL-3.0-or-later

#include "PointHitTest.h"

#include <cmath>

namespace {

bool onPoint(QPointF point, QPointF cursor)
{
    return std::abs(cursor.x() - point.x()) <= kPointHitRadius && std::abs(cursor.y() - point.y()) <= kPointHitRadius;
}

bool onSegment(QPointF from, QPointF to, QPointF cursor)
{
    const QPointF along = to - from;
    const double lengthSquared = QPointF::dotProduct(along, along);
    // Written as a negation so that NaN is rejected along with a segment of no length, which would
    // divide by zero below.
    if (!(lengthSquared > 0.0))
        return false;
    const QPointF offset = cursor - from;
    // The cursor's projection as a fraction of the segment. From (0, 0) to (10, 0) with the cursor
    // at (4, 1), t is 0.4 and the distance below is 1, just a hit.
    const double t = QPointF::dotProduct(offset, along) / lengthSquared;
    if (!(t >= 0.0 && t <= 1.0))
        return false;
    const double cross = along.x() * offset.y() - along.y() * offset.x();
    return std::abs(cross) / std::sqrt(lengthSquared) <= kSegmentHitDistance;
}

} // namespace

int hitPolylinePoint(const QList<QPointF>& points, QPointF cursor)
{
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (onPoint(points[i], cursor))
            return int(i);
        if (i > 0 && onSegment(points[i - 1], points[i], cursor))
            return int(i - 1);
    }
    return -1;
}
