// libepoxy keeps the tables it builds when it first resolves GL entry points
// through EGL and never frees them; LeakSanitizer would fail the whole program
// for that at exit. Our own allocations stay checked.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libepoxy.so\n";
}
