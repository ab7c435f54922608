/*
 * Registers the picture button, tab and grid classes for use in templates.
 */
#include "ui/controls/register.h"

#include "platform/grid.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/tab_control.h"

void CtlRegisterClasses() {
  BtnBmpRegisterClass();
  TabCtlRegisterClasses();
  GridCtlRegisterClass();
}
