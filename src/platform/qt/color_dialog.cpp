#include "platform/color_dialog.h"

#include <QColorDialog>

#include "platform/qt/registry.h"

bool ColorChoose(Window owner, Color& color) {
  const ArrowCursor arrow;
  const QColor chosen = QColorDialog::getColor(QColor(color), OwnerWidget(owner));
  if (!chosen.isValid()) return false;
  color = chosen.rgb() & kWhite;
  return true;
}
