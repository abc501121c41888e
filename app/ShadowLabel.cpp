#include "ShadowLabel.h"

#include <QPainter>

namespace {
constexpr int kShadowOffset = 1;
}

ShadowLabel::ShadowLabel(const QString& caption, QWidget* parent) : QWidget(parent), CaptionText(caption) {}

void ShadowLabel::SetAlignment(Qt::Alignment alignment) {
  TextAlignment = alignment;
  update();
}

void ShadowLabel::SetWordWrap(bool on) {
  WrapsWords = on;
  update();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int flags = int(TextAlignment) | (WrapsWords ? Qt::TextWordWrap : 0);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawText(rect().translated(kShadowOffset, kShadowOffset), flags, CaptionText);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), flags, CaptionText);
}
