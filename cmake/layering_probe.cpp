// Compiled against one library with LAYERING_PROBE naming a header it must not reach; the test passes only
// when the compiler cannot find that header.
#include LAYERING_PROBE
