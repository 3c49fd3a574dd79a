// The font of every window of the program.
#include "UiFont.h"

#include <QStringList>

namespace tolvane {

QFont UiFont() {
  QFont font;
  // The captions were measured in Tahoma. Where it is missing, a face of about its width comes
  // next: the common sans-serif faces of Linux desktops (DejaVu Sans, Verdana's kin) are wider,
  // and "Save Detailed" would not fit its button.
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  // The windows are laid out in pixels, so the font is sized in pixels too.
  font.setPixelSize(11);
  return font;
}

}  // namespace tolvane
