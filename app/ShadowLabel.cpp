// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShadowLabel.h"

#include <QPainter>

namespace {
// Keeps a caption with its alignment and wrapping, and draws it twice at each repaint; the setters
// only store a value and request that repaint.
constexpr int kShadowOffset = 1;
}

ShadowLabel::ShadowLabel(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_captionText(caption)
{ }

void ShadowLabel::setAlignment(Qt::Alignment alignment)
{
    m_textAlignment = alignment;
    update();
}

void ShadowLabel::setWordWrap(bool on)
{
    m_wrapsWords = on;
    update();
}

void ShadowLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // drawText() takes alignment and wrapping as one integer, and both passes share it so that
    // their lines break alike.
    const int flags = int(m_textAlignment) | (m_wrapsWords ? Qt::TextWordWrap : 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(rect().translated(kShadowOffset, kShadowOffset), flags, m_captionText);
    // Drawn second, so the text covers the shadow where they overlap.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), flags, m_captionText);
}
