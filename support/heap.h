// The heap of a short batch run (the console inserter): it builds large arrays once, then ends.
#pragma once

#include <cstddef>

namespace mv {

// Lets the heap grow in one large step whose memory is backed by huge pages, made present 2 MiB at
// a time instead of 4 KiB at a time, and keeps what is freed for what comes next instead of handing
// it back to the system. Blocks of 2 MiB and more still get room of their own. What the heap had
// left below its first whole huge page is set aside (not written), so that the run's first large
// buffers lie in huge pages too. Call it once, at the start of the run, before anything large is
// allocated; where the system refuses, nothing changes.
void PrepareHeapForBatchRun();

// Makes the memory of [data, data + size) present at once, as writing to each of its pages would,
// but in one request to the system: where the first touch of a page is costly (on virtual machines
// a fault can take tens of microseconds), room about to be filled whole is made ready for a small
// part of that. Only the whole pages inside the range are asked for, and none when all of them are
// present already; where the system cannot, the pages are made present by the writes that follow,
// as always.
void MakePresent(void* data, size_t size);

}  // namespace mv
