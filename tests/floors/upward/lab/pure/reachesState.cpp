// A pure room of the lab that reaches up to its state: what the floors' check must refuse.
#include "lab/stateful/labState.h"
