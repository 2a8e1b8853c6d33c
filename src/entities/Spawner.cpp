#include "entities/Spawner.h"

// The behaviour of this component is not written yet.
