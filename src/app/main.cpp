#include "app/app.h"

int main(int argc, char** argv) { return AppWinMain(argc > 1 ? argv[1] : ""); }
