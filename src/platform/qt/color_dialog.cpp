/*
 * Runs Qt's modal colour picker over the owner window and writes the caller's colour only when the
 * user confirms one.
 */
#include "platform/color_dialog.h"

#include <QColorDialog>

#include "platform/qt/registry.h"

bool ColorChoose(Window owner, Color& color) {
  const ArrowCursor arrow;
  const QPointer<QWidget> above = OwnerWidget(owner);
  const QColor chosen = QColorDialog::getColor(QColor(color), above);
  if (above) above->activateWindow();
  if (!chosen.isValid()) return false;
  color = chosen.rgb() & kWhite;
  return true;
}
