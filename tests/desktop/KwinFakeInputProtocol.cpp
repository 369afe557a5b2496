// The protocol's code as wayland-scanner writes it, built with the header
// before it: the build knows C++ only, and the header's declarations give
// the interface the linkage the client needs.
#include "fake-input-client-protocol.h"

#include "fake-input-protocol.c"
