// The sanitizers read these hooks from the program itself, before any library is loaded, so they are linked into each
// sanitized program rather than into a module.

#ifdef __SANITIZE_ADDRESS__
// What the graphics driver keeps for the life of the process looks leaked once SDL unloads it, so it stays loaded.
extern "C" int dlclose(void*) noexcept {
  return 0;
}

// SDL's connection to the desktop's message bus loses one buffer when there is no bus. The others are what the
// dynamic loader and GLib keep per thread, which only the threads' own storage points to (see below).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1\n"
         "leak:libglib-2.0\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n";
}

// The leak checker reads each thread's dynamically allocated thread-local blocks, and the graphics driver's threads
// leave such blocks half torn down at exit, which made the checker itself crash now and then. The game keeps nothing
// in thread-local storage, so the checker skips it.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0:use_tls=0";
}
#endif
