#pragma once

#include <string>

// A disk that keeps only what was flushed, for the power cut tests. Linked
// into a test program, it stands in for the C library's fsync and rename: a
// rename is remembered with what its target held before, and whether the
// renamed file's data and the folder's names were flushed since. cut() then
// puts the folders back as a machine that lost power would find them.
namespace powercut {

// Forgets what was remembered; call before the save under test.
void arm();

// What the disk holds after the power is lost now: a renamed file whose data
// was not flushed before the rename is empty (its blocks never written), a
// rename whose folder was not flushed afterwards is undone.
void cut();

}  // namespace powercut
