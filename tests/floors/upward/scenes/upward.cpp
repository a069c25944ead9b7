// A scene that reaches up to the lab: what the floors' check must refuse.
#include "lab/stateful/lab.h"
