// The heap of a short batch run (the console inserter): it builds large arrays once, then ends.
#pragma once

namespace mv {

// Lets the heap grow in one large step whose memory is backed by huge pages, made present 2 MiB at
// a time instead of 4 KiB at a time, and keeps what is freed for what comes next instead of handing
// it back to the system. Blocks of 2 MiB and more still get room of their own. Call it once, at the
// start of the run, before anything large is allocated; where the system refuses, nothing changes.
void PrepareHeapForBatchRun();

}  // namespace mv
