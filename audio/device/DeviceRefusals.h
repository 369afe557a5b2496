#pragma once

#include <cstdint>
#include <string>

// The calls that the headset, its chip or the audio system refused, counted
// per thread. The pages pass over most refusals, as the panel always has; a
// command carried out on the window thread compares the count before and
// after, so it can say the headset did not take the change.
namespace refusals {

// A call was refused; `what` names it for the command's message.
void Note(const std::string& what);
// Refusals noted on this thread so far.
unsigned Count();
// What was refused last on this thread ("" before the first).
const std::string& Last();
// Notes an audio library call's status as a refusal unless it succeeded or the
// headset has no such call at all (then nothing was sent, and its chip does
// the work where it can). True when the headset refused and kept its own
// state; a headset gone is noted but is no such refusal, as the panel keeps
// the choice and sends it when the headset is back.
bool LibraryRefused(std::int32_t status, const std::string& what);
// How many of this thread's refusals LibraryRefused found kept by the headset.
unsigned Kept();

}  // namespace refusals
