/*
 * Starts the engine and returns its run's result as the exit status.
 */
#include "game/engine.h"

int main() { return RunEngine(); }
