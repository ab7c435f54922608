// The whole test binary runs in one process, as the program does. Each test finds the process as
// the one before found it: empty scratch and home directories, the same environment, switches,
// hooks, message presenter and resources, and the controls that the program registers at start.
#pragma once

// Called by the tests' main function, once the scratch directory is made.
void IsolationInstall();
