// The program's own controls, as dialog templates know them.
#pragma once

// Must come before the first dialog.
void CtlRegisterClasses();
