// Another TCharToD for LD_PRELOAD, as a host or a library of the process may
// bring one: it answers a value no typed text gives, so a module whose own
// calls reached it would show it at once.
void TCharToD(const char16_t*, double* value) { *value = -4242.0; }
