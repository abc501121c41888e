#pragma once

#include <QDialog>

class BevelPanel;
class QLabel;
class QPushButton;
class ShadowLabel;

// The About box: a small fixed modeless window naming the program and the test,
// its version, its authors and where to reach them. It is created hidden, shown
// by ShowModeless and hidden again by its OK button or its close box; it is never
// destroyed before its owner. It remembers where it was: the first showing centres
// it on the screen, later ones bring it back where it was hidden.
class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  // Makes the box visible without blocking its owner. A box already visible is
  // left alone: neither moved nor brought to the front.
  void ShowModeless();

 public slots:
  void OKButtonClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CentreOnScreen();

  QPushButton* OKButton;
  BevelPanel* Panel2;
  ShadowLabel* WebLabel;
  QLabel* AppIcon;
  QLabel* Label1;
  QLabel* Label2;
  BevelPanel* Bevel1;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label3;
};
