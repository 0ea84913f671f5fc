// Leak-checker suppressions of the desktop test program (used only by the sanitizer build): the
// system's display and audio libraries keep a few start-up allocations for the life of the
// process where the checker cannot see their owners. None of them is ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM-15.so\n"
           "leak:libX11.so\n"
           "leak:libopenal.so\n";
}
