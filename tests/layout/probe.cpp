// Compiled only by the layout checks (tests/layout in CMakeLists.txt): TAVO_PROBE_INCLUDE
// names one header, and the probe library links one layer. The build must refuse every
// include that runs upward or sideways and accept the ones the layer declares.
#include TAVO_PROBE_INCLUDE

int tavoLayoutProbe() { return 0; }
