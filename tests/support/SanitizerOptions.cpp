// The sanitizers' run-time options for the test programs of a sanitized tree, built into each
// program so that they hold however it is started (by ctest or by hand).

extern "C" {

// Undefined behaviour is reported with the calls that led to it.
const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

// Leaks that LeakSanitizer skips: only memory that the system's libraries keep until exit. Our
// own leaks are reported.
const char* __lsan_default_suppressions()
{
    // Xlib's memory that SDL's X11 video never frees: the OpenGL visual's list from
    // XGetVisualInfo and the values Xlib copies into the input context. Xlib keeps no frame
    // pointers, so a stack ends inside it and only the library's name can match.
    return "leak:libX11.so\n";
}
}
