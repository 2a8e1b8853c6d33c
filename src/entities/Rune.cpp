#include "entities/Rune.h"

// The behaviour of this component is not written yet.
