#include "client/core/diagnostics/ProfilerUtils.h"

#include "client/core/Debugger.h"
#include "client/core/ioo.h"
#include "client/script/LuaScriptMgr.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace tarsk {
namespace {

float Megabytes(std::size_t bytes) {
    return static_cast<float>(bytes) * (1.f / (1 << 20));
}

} // namespace

void ProfilerUtils::LogMemory(bool forceCollect) {
    LuaScriptMgr* scripts = ioo::luaMgr();
    if (forceCollect && scripts) scripts->LuaGC();
    // Pages of the whole address space and of what is resident, as the kernel counts them.
    std::size_t sizePages = 0;
    std::size_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> sizePages >> residentPages;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const struct mallinfo2 heap = mallinfo2();
    const std::size_t reserved = sizePages * page;
    const std::size_t resident = residentPages * page;
    Debugger::Log("--------- LogMemory ---------\n"
                  "reserved: {:.2f}\nresident: {:.2f}\nreserved, not resident: {:.2f}\n"
                  "heap: {:.2f}\nheap in use: {:.2f}\nheap free: {:.2f}",
                  Megabytes(reserved), Megabytes(resident), Megabytes(reserved - std::min(reserved, resident)),
                  Megabytes(heap.arena), Megabytes(heap.uordblks), Megabytes(heap.fordblks));
}

} // namespace tarsk
