#include "app/app.h"

int AppWinMain(std::string_view) { return 1; }
