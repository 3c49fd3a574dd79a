// The font of every window of the program.
#include "UiFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace tolvane {

QFont UiFont() {
  QFont font;
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    font.setFamily(QStringLiteral("Tahoma"));
  } else {
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
  }
  // The windows are laid out in pixels, so the font is sized in pixels too.
  font.setPixelSize(11);
  return font;
}

}  // namespace tolvane
