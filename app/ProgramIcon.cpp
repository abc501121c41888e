#include "ProgramIcon.h"

#include <array>

// The resource lives in a static library, so nothing registers it by itself;
// registering it again is harmless.
static void RegisterProgramResource() {
  Q_INIT_RESOURCE(tarpen);
}

namespace {
constexpr std::array kIconSizes = {16, 24, 32, 48, 64, 128, 256};
constexpr int kPictureSize = 32;

QString IconFile(int size) {
  return QStringLiteral(":/icons/tarpen-%1.png").arg(size);
}
}  // namespace

QIcon ProgramIcon() {
  RegisterProgramResource();
  QIcon icon;
  for (const int size : kIconSizes) icon.addFile(IconFile(size), QSize(size, size));
  return icon;
}

QPixmap ProgramPicture() {
  RegisterProgramResource();
  return QPixmap(IconFile(kPictureSize));
}
