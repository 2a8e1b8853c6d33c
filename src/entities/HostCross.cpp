#include "entities/HostCross.h"

// The behaviour of this component is not written yet.
