/*
 * Passes the first argument, or an empty path, to AppWinMain.
 */
#include "app/app.h"
#include "platform/encoding.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  const int exit_code = AppWinMain(argc > 1 ? PathFromNative(argv[1]) : "");
  SysStop();
  return exit_code;
}
