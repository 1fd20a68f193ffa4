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
    // The system's libraries keep no frame pointers, so a stack ends inside the first of them and
    // mostly only a library's name can match.
    return
        // Xlib's memory that SDL's X11 video never frees: the OpenGL visual's list from
        // XGetVisualInfo and the values Xlib copies into the input context.
        "leak:libX11.so\n"
        // Mesa's software driver keeps some of each OpenGL context after it is destroyed.
        "leak:swrast_dri.so\n"
        // SDL_sound's MIDI and module decoders set themselves up on every Sound_Init and never
        // free it.
        "leak:Timidity_Init_NoConfig\n"
        "leak:libmikmod.so\n"
        // OpenSSL, which libcurl's downloads start, keeps its own state at the process's end when a
        // download worker is still ending.
        "leak:libcrypto.so\n";
}

// Libraries stay loaded until exit. The leak check runs after the program ends, and the memory an
// unloaded library still held from its globals (Mesa's driver, which closing SDL's display
// unloads) would look leaked, with no library name left to tell whose it is.
int dlclose(void*)
{
    return 0;
}
}
