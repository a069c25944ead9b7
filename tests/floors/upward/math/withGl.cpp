// Matrices with GL in them: what the floors' check must refuse.
#include <GL/gl.h>
