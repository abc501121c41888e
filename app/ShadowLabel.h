// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

// A fixed-size label whose text carries a one-pixel drop shadow, offset right and
// down, in the palette's light (button highlight) colour; the text itself is drawn
// in the window text colour over it.
class ShadowLabel : public QWidget
{
    Q_OBJECT

public:
    explicit ShadowLabel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_captionText; }
    Qt::Alignment alignment() const { return m_textAlignment; }
    void setAlignment(Qt::Alignment alignment);
    bool wordWrap() const { return m_wrapsWords; }
    void setWordWrap(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_captionText;
    Qt::Alignment m_textAlignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wrapsWords = false;
};
