#include "entities/Ghost.h"

// The behaviour of this component is not written yet.
