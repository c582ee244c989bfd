// Compiled only by the layout probes (TAVO_LAYOUT_PROBES in CMakeLists.txt, run by
// tests/layout/fence.cmake): TAVO_PROBE_INCLUDE names one header, and the probe library
// links one layer. An include that runs upward or sideways must either find no such file
// or be flagged by the include fence in this object; the ones the layer declares compile.
#include TAVO_PROBE_INCLUDE

int tavoLayoutProbe() { return 0; }
