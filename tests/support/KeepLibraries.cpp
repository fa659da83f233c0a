// Shared libraries stay loaded in tests. A graphics driver keeps a few allocations in its globals; once it has been
// unloaded, the leak checker would find no pointer to them and blame the test.

extern "C" int dlclose(void*) noexcept {
    return 0;
}
