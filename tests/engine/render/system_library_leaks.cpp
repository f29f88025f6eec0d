// Sanitizer builds read this. D-Bus (opened by SDL's video start-up) and
// Mesa keep allocations for the life of the process, reached only through
// code without frame pointers, so no suppression can name them: the leak
// check is off for this program. The render model's own tests keep it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
