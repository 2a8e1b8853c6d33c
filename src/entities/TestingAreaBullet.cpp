#include "entities/TestingAreaBullet.h"

// The behaviour of this component is not written yet.
