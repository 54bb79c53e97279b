// The system's font library keeps its caches until the process ends; the leak checker of
// the sanitizer build would report them against every window test. Linked into every test program.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
