#include "entities/PersecutorBullet.h"

// The behaviour of this component is not written yet.
