#include "entities/HostBullet.h"

// The behaviour of this component is not written yet.
