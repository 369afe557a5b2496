// The shell protocol's code as wayland-scanner writes it, built with the
// header before it: the build knows C++ only, and the header's declarations
// give the interfaces the linkage the client needs.
#include "gtk-shell-client-protocol.h"

#include "gtk-shell-protocol.c"
