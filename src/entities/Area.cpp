#include "entities/Area.h"

// The behaviour of this component is not written yet.
