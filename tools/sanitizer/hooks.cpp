// The sanitizers read these hooks from the program itself, before any library is loaded, so they are linked into each
// sanitized program rather than into a module.

#ifdef __SANITIZE_ADDRESS__
// What the graphics driver keeps for the life of the process looks leaked once SDL unloads it, so it stays loaded.
extern "C" int dlclose(void*) noexcept {
  return 0;
}

// SDL's connection to the desktop's message bus loses one buffer when there is no bus.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1\n";
}

extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}

// Followed into the graphics driver's threads, the thread-local blocks that libraries allocate at run time are left
// half torn down at exit, and reading them made the leak checker itself crash now and then. Untracked, they are not
// read: the game keeps nothing in thread-local storage.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
#endif
