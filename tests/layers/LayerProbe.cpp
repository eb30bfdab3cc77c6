// Compiled once per row of the table in CMakeLists.txt, as if it were a source file of one
// library that includes one header.
#include LAYER_PROBE_HEADER
