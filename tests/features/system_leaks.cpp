// The font library keeps a few bytes of its cache for the life of the process; the leak
// checker of sanitizer builds reads these suppressions from the program itself.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
