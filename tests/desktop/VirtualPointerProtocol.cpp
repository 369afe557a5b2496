// The protocols' code as wayland-scanner writes it, built with the header
// before it: the build knows C++ only, and the header's declarations give
// the interfaces the linkage the client needs.
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include "virtual-keyboard-unstable-v1-protocol.c"
#include "wlr-virtual-pointer-unstable-v1-protocol.c"
