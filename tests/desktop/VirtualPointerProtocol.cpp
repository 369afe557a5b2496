// The protocol's code as wayland-scanner writes it, built with the header
// before it: the build knows C++ only, and the header's declarations give
// the interfaces the linkage the client needs.
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include "wlr-virtual-pointer-unstable-v1-protocol.c"
