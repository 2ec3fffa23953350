// The engine's entry: start-up, the command loop until "quit", shut-down.
#pragma once

int RunEngine();
