#include "TAboutBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "BevelPanel.h"
#include "ProgramIcon.h"
#include "ShadowLabel.h"

namespace {
constexpr QSize kClientSize(298, 225);
constexpr int kFontPixels = 11;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentred = Qt::AlignHCenter | Qt::AlignTop;

// "MS Sans Serif" where it exists; elsewhere the faces nearest to it in width,
// so that the texts keep close to the sizes they were laid out for.
QFont DialogFont() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setPixelSize(kFontPixels);
  return font;
}

template <typename Widget>
Widget* Place(Widget* widget, const char* name, const QRect& place) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(place);
  return widget;
}

// The label sizes are those of their texts in "MS Sans Serif". Where a wider face
// stands in, a label widens to show its whole text (around its centre when the
// text is centred) rather than cut it off.
void WidenToText(QLabel* label) {
  const int extra = label->fontMetrics().size(0, label->text()).width() - label->width();
  if (extra <= 0) return;
  const int shift = label->alignment().testFlag(Qt::AlignHCenter) ? extra / 2 : 0;
  label->setGeometry(label->x() - shift, label->y(), label->width() + extra, label->height());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment = kLeft) {
  auto* label = Place(new QLabel(text, parent), name, place);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment);
  WidenToText(label);
  return label;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kClientSize);
  setFont(DialogFont());
  setAttribute(Qt::WA_QuitOnClose, false);

  OKButton = Place(new QPushButton(QStringLiteral("OK"), this), "OKButton", QRect(111, 196, 75, 25));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  Panel2 = Place(new BevelPanel({BevelCut::Lowered, BevelCut::Raised}, this), "Panel2", QRect(8, 8, 281, 185));

  WebLabel = Place(new ShadowLabel(QStringLiteral("Ludrak-Orka7"), Panel2), "WebLabel", QRect(56, 10, 185, 15));
  WebLabel->SetAlignment(kCentred);
  WebLabel->SetWordWrap(true);
  QFont bold = font();
  bold.setBold(true);
  WebLabel->setFont(bold);

  const QPixmap picture = ProgramPicture();
  AppIcon = Place(new QLabel(Panel2), "AppIcon", QRect(QPoint(12, 8), picture.size()));
  AppIcon->setPixmap(picture);

  Label1 = MakeLabel(Panel2, "Label1", QStringLiteral(" Version 2.01"), QRect(13, 76, 62, 13));
  Label2 = MakeLabel(Panel2, "Label2", QStringLiteral("Tarpen developers"), QRect(13, 95, 152, 13));
  Bevel1 = Place(new BevelPanel({BevelCut::Lowered}, Panel2), "Bevel1", QRect(5, 120, 271, 2));
  Label4 = MakeLabel(Panel2, "Label4", QStringLiteral("Contact points are: "), QRect(16, 128, 250, 13), kCentred);
  Label5 = MakeLabel(Panel2, "Label5", QStringLiteral("WWW: www.example.org/tarpen"), QRect(16, 147, 250, 13),
                     kCentred);
  Label6 = MakeLabel(Panel2, "Label6", QStringLiteral("E-Mail: tarpen@example.org"), QRect(8, 164, 250, 13),
                     kCentred);
  Label6->setWordWrap(true);
  Label3 = MakeLabel(Panel2, "Label3", QStringLiteral("Тест оперативной\nзрительной памяти\nна числа"),
                     QRect(101, 28, 99, 39), kCentred);
}

void TAboutBox::ShowModeless() {
  if (isVisible()) return;
  // Qt marks a window as moved once it has been placed; from then on it keeps
  // the place it had when hidden.
  if (!testAttribute(Qt::WA_Moved)) CentreOnScreen();
  show();
}

void TAboutBox::OKButtonClick() {
  hide();
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  // A dialog takes Esc as Cancel and closes; this box has no Cancel, so Esc does nothing.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TAboutBox::CentreOnScreen() {
  const QRect area = screen()->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
