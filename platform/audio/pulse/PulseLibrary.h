#pragma once

#include <pulse/pulseaudio.h>

namespace audio::pulse {

// The sound server's client library is loaded on the first call into it, not
// with the program: a start that neither plays nor records never maps it and
// the dozen libraries behind it (the codecs of its sound files among them).

// Loads the library when it is not loaded yet; false when it is not installed.
bool libraryPresent();

// For a program that will call the library during its start: loads it on a
// helper thread now, beside whatever the program does meanwhile.
void loadLibraryAhead();

// The library's function `name`. The library must be present (libraryPresent);
// a library without the function ends the program, as the loader would.
void* libraryFunction(const char* name);

template <typename Function>
Function libraryFunction(const char* name) {
    return reinterpret_cast<Function>(libraryFunction(name));
}

}  // namespace audio::pulse

// Calls into the library read `PA(pa_context_new)(api, name)`: each call site
// looks its function up once, with the type the library's header gives it.
#define PA(name)                                                                                \
    ([] {                                                                                       \
        static const auto function = ::audio::pulse::libraryFunction<decltype(&::name)>(#name); \
        return function;                                                                        \
    }())
