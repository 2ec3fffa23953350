// The platform's start-up: what the process sets up before anything else.
#pragma once

namespace platform {

// Start-up: SIGINT ignored (interfaces send it to engines on this platform;
// it must not kill us) and the clock's keeper started, before the large
// allocations take the address space that a thread's stack needs.
void Start();

}  // namespace platform
