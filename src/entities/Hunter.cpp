#include "entities/Hunter.h"

// The behaviour of this component is not written yet.
