// Lets the lower layers reach the PowerBuilder lists.
#pragma once

// Fills the tables of hooks: the lists come and go with every model's extended-attribute store,
// and the rest is called only with the PowerBuilder extensions built in.
void ToolsInit();
