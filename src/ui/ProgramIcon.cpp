// The program's icon, from its own resources.
#include "ProgramIcon.h"

#include <QDirIterator>

namespace tolvane {

QIcon ProgramIcon() {
  // Every size that the build put in the resources; each file is taken at its own size.
  QIcon icon;
  QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files);
  while (sizes.hasNext()) icon.addFile(sizes.next());
  return icon;
}

}  // namespace tolvane
