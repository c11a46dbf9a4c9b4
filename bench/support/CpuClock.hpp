#pragma once

#include <ctime>

namespace spritz::bench {

// CPU time in milliseconds. On a machine others are loading, the wall clock
// of a frame grows with their work (our threads wait for a core); the CPU
// time our threads spend hardly does, so ratios of it stay put from run to
// run. The process clock counts every thread, the GL driver's rasteriser
// threads included (Mesa's llvmpipe draws on the CPU): the whole cost of a
// drawn frame. The thread clock counts the calling thread alone.
inline double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
inline double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
inline double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

} // namespace spritz::bench
