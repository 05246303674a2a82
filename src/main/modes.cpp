/*
 * Both unattended modes end in a fatal message here.
 */
#include "game/fatal.hpp"
#include "main/shell.hpp"

void run_capture(Shell&, const std::string&) { fatal("capture mode is not built yet"); }
void run_bench(Shell&, uint64_t) { fatal("benchmark mode is not built yet"); }
