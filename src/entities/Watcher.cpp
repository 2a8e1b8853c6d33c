#include "entities/Watcher.h"

// The behaviour of this component is not written yet.
