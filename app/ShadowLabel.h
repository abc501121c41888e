#pragma once

#include <QString>
#include <QWidget>

// A fixed-size label whose text carries a one-pixel drop shadow, offset right and
// down, in the palette's light (button highlight) colour; the text itself is drawn
// in the window text colour over it.
class ShadowLabel : public QWidget {
  Q_OBJECT

 public:
  explicit ShadowLabel(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return CaptionText; }
  Qt::Alignment Alignment() const { return TextAlignment; }
  void SetAlignment(Qt::Alignment alignment);
  bool WordWrap() const { return WrapsWords; }
  void SetWordWrap(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString CaptionText;
  Qt::Alignment TextAlignment = Qt::AlignLeft | Qt::AlignTop;
  bool WrapsWords = false;
};
