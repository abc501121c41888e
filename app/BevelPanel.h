// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <vector>

#include <QWidget>

// How a one-pixel bevel ring looks: a lowered ring has its top and left edges in
// the shadow colour and its bottom and right edges in the highlight colour, a
// raised ring the reverse.
enum class BevelCut { Lowered, Raised };

// A flat area in the window's background framed by one-pixel bevel rings, the
// first ring on the widget's edge and each further one inside the one before:
// the classic Windows panel ({Lowered, Raised} is an etched frame) and, on a
// widget two pixels high, the etched separator line.
class BevelPanel : public QWidget
{
    Q_OBJECT

public:
    BevelPanel(std::initializer_list<BevelCut> ringsOutsideIn, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<BevelCut> m_rings;
};
