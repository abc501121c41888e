// SPDX-License-Identifier: GPL-3.0-or-later

#include "BevelPanel.h"

#include <QPainter>

BevelPanel::BevelPanel(std::initializer_list<BevelCut> ringsOutsideIn, QWidget* parent)
    : QWidget(parent)
    , m_rings(ringsOutsideIn)
{ }

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    QRect ring = rect();
    for (const BevelCut cut : m_rings) {
        if (ring.width() < 1 || ring.height() < 1)
            break;
        const QColor& topLeft = cut == BevelCut::Lowered ? shadow : highlight;
        const QColor& bottomRight = cut == BevelCut::Lowered ? highlight : shadow;
        // The bottom and right edges are drawn last and own both corners they share
        // with the top and left edges.
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), topLeft);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width() - 1, 1), topLeft);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), bottomRight);
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), bottomRight);
        ring.adjust(1, 1, -1, -1);
    }
}
