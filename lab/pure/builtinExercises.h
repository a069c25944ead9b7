// The lab's own set of exercises, in the form a teacher writes (lab/pure/exerciseFile.h):
// the README's class exercises that have a numeric answer, checked, and a
// target in each of the seven scenes.
#pragma once

extern const char* const builtinExerciseText;
