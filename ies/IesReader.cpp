#include "ies/IesReader.h"

#include "platform/InOutError.h"

// Loading is built in its own step.
Curve LoadIesFile(const std::string&) { throw EInOutError(1, "Loading is not available yet"); }
