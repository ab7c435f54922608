// What the sanitizers are told in the tests and the fuzzer.

// Libraries that keep caches or driver state until the process ends. GLib keeps a little of each
// connection to the secret store, which is made anew for every call.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libcups\nleak:libodbc\nleak:odbc/"
         "lib\nleak:psqlodbc\nleak:libglib-2.0\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
