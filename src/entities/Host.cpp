#include "entities/Host.h"

// The behaviour of this component is not written yet.
